// Keeps the interface library a real archive while its facilities are header-only abstract classes.
namespace Platform {
void anchor()
{}
}  // namespace Platform
