// The command line finds CSCalc.INI where the window's Qt paths put it.
#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include "core/settings/settings_location.h"
#include "platform/paths.h"

namespace {

// Puts a variable back as it was when the scope ends, so the values the test sets do not reach
// later tests in the same process.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {}
    ~EnvironmentVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    QByteArray old_;
    // Tells an unset variable from one set to an empty value, since old_ is empty for both.
    bool had_;
};

TEST(SettingsLocation, TheCommandLineReadsTheWindowsFile) {
    const QString oldApp = QCoreApplication::applicationName(), oldOrg = QCoreApplication::organizationName();
    QCoreApplication::setApplicationName(QStringLiteral("Cranksmith Calculator"));
    QCoreApplication::setOrganizationName(QStringLiteral("Cranksmith"));
    EnvironmentVariable home("HOME"), config("XDG_CONFIG_HOME");
    struct Case {
        const char* home;
        const char* config; // null: unset
    };
    // Unset and empty XDG_CONFIG_HOME are separate cases; the last case ends HOME with a slash.
    for (const Case& c : {Case{"/tmp/cs-home", "/tmp/cs-config"}, Case{"/tmp/cs-home", nullptr},
                          Case{"/tmp/cs-home", ""}, Case{"/tmp/cs-home/", nullptr}}) {
        qputenv("HOME", c.home);
        if (c.config)
            qputenv("XDG_CONFIG_HOME", c.config);
        else
            qunsetenv("XDG_CONFIG_HOME");
        // cleanPath makes "/tmp/cs-home//x" equal "/tmp/cs-home/x", so a doubled slash does not
        // count as a difference.
        EXPECT_EQ(QDir::cleanPath(QString::fromStdString(cs::WindowSettingsFile().string())),
                  QDir::cleanPath(cs::SettingsFilePath()))
            << c.home << " " << (c.config ? c.config : "(unset)");
    }
    // No guard object restores the names; a failed EXPECT_EQ does not leave the function, so these
    // lines still run.
    QCoreApplication::setApplicationName(oldApp);
    QCoreApplication::setOrganizationName(oldOrg);
}

} // namespace
