// Where the program looks for its manual: beside the executable first, then ../share/cranksmith.
#include "ui/help/help_location.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using cs::help::helpFileForProgram;

namespace {

// Each case builds a throwaway install tree, with bin as the program's folder and empty manual
// files beside it or under share/cranksmith, and asks helpFileForProgram which path it picks.
// touch makes the missing parent folders first, because opening a file for writing does not create
// them.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(HelpLocation, TheFileBesideTheProgramComesFirstThenTheSharedFolder) {
    struct Case {
        const char* name;
        bool beside;
        bool shared;
        const char* expected;
    };
    const Case cases[] = {
        {"only beside", true, false, "bin/CranksmithCalculator.qch"},
        {"only shared", false, true, "share/cranksmith/CranksmithCalculator.qch"},
        {"both", true, true, "bin/CranksmithCalculator.qch"},
        {"neither: the message names the place beside the program", false, false,
         "bin/CranksmithCalculator.qch"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so that a file made for one cannot be found by the next.
        QTemporaryDir root;
        const QDir prefix(root.path());
        // bin is made even when no manual goes into it, so the program's folder exists in the
        // "only shared" case too.
        QDir().mkpath(prefix.filePath(QStringLiteral("bin")));
        if (c.beside)
            touch(prefix.filePath(QStringLiteral("bin/CranksmithCalculator.qch")));
        if (c.shared)
            touch(prefix.filePath(QStringLiteral("share/cranksmith/CranksmithCalculator.qch")));
        EXPECT_EQ(helpFileForProgram(prefix.filePath(QStringLiteral("bin"))),
                  prefix.filePath(QString::fromLatin1(c.expected)))
            << c.name;
    }
}

} // namespace
