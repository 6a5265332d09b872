/*
 * Checks how a folder and a typed name are joined into the path of a data file, and when ".dat" is
 * added. Each row of one table goes through SaveFileName and is compared as text.
 */
#include "core/datafile/data_file.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

struct NameCase {
    std::string folder;
    std::string name;
    std::string expected;
};

TEST(SaveFileName, AddsDatUnlessTheNameEndsInItInAnyCase) {
    const NameCase cases[] = {
        {"/data", "run1", "/data/run1.dat"},
        {"/data", "run1.dat", "/data/run1.dat"},
        {"/data", "RUN1.DAT", "/data/RUN1.DAT"},
        {"/data", "run1.dAt", "/data/run1.dAt"},
        {"/data", "", "/data/.dat"},
        {"/data", ".dat", "/data/.dat"},
        {"/data", "run1.da", "/data/run1.da.dat"},
        {"/data", "run1.dat.txt", "/data/run1.dat.txt.dat"},
        {"/data", "dat", "/data/dat.dat"},
        {"/data", " my run, 2 ", "/data/ my run, 2 .dat"},
        {"/data", "caf\u00E9", "/data/caf\u00E9.dat"},
        {"/data/", "run1", "/data/run1.dat"},
        {"/", "run1", "/run1.dat"},
        {"", "run1", "run1.dat"},
        {"/data", "/etc/run1", "/data//etc/run1.dat"},
    };
    for (const auto& c : cases) {
        // Compares strings because path equality works element by element and would treat
        // "/data//etc" and "/data/etc" as equal. The row with "/etc/run1" shows that an absolute
        // name stays below the folder, where the path operator / would discard the folder.
        EXPECT_EQ(SaveFileName(c.folder, c.name).string(), c.expected)
            << "folder \"" << c.folder << "\", name \"" << c.name << "\"";
    }
}

} // namespace
} // namespace cs
