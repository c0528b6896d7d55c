// Compiles the test programs' shared headers; the program itself does nothing.
int main()
{
    return 0;
}
