#include "platform/linux/RestingMemory.h"

#include <cstdio>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

/// The resident size, in KiB, of the mapping that starts at `start`, as /proc/self/smaps says; -1 when it is
/// not found.
long residentKiB(const void* start)
{
    std::FILE* smaps = std::fopen("/proc/self/smaps", "re");
    if (smaps == nullptr) {
        return -1;
    }
    long resident = -1;
    bool inMapping = false;
    char line[4096 + 128];
    while (std::fgets(line, sizeof line, smaps) != nullptr) {
        unsigned long from = 0;
        unsigned long to = 0;
        // Only a mapping's first line starts with its range; its fields start with a name.
        if (std::sscanf(line, "%lx-%lx ", &from, &to) == 2) {
            inMapping = from == reinterpret_cast<unsigned long>(start);
            continue;
        }
        long kib = 0;
        if (inMapping && std::sscanf(line, "Rss: %ld kB", &kib) == 1) {
            resident = kib;
            break;
        }
    }
    std::fclose(smaps);
    return resident;
}

}  // namespace

// Code the process mapped from a file stays mapped and resident: dropping it only moves it out of the
// process's figure while the kernel still holds it, and makes each later use fault it back in.
TEST(RestingMemory, GivingBackLeavesMappedCodeResident)
{
    // Beside the test program, where mapping a file for execution is allowed as it is for the program.
    QTemporaryDir folder(QStringLiteral("resting-memory-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const qsizetype size = 16 * pageSize;
    QFile file(folder.filePath(QStringLiteral("code")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(size, '\xc3')), size);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    void* code =
        ::mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_EXEC, MAP_PRIVATE, file.handle(), 0);
    ASSERT_NE(code, MAP_FAILED);
    volatile char sum = 0;
    for (qsizetype offset = 0; offset < size; offset += pageSize) {
        sum = static_cast<char>(sum + static_cast<const char*>(code)[offset]);
    }
    ASSERT_EQ(residentKiB(code), size / 1024);

    RestingMemory::giveBack();

    EXPECT_EQ(residentKiB(code), size / 1024);
    ::munmap(code, static_cast<size_t>(size));
}
