// scripts/package: the workstation's Debian package builds, holds what a workstation needs
// and nothing else, depends on run-time packages only, and installs. The install is tried
// only where this test may change the machine (root, and no salon package installed already),
// and the package is removed again afterwards.
#include "support/ChildProcesses.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using childproc::ProgramRun;
using childproc::RunProgram;

// The package's one build, shared by the cases below.
const QString& PackageFile()
{
    static const QString deb = [] {
        const QString out = testdb::RootFolder() + "/package";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SALON_BUILD_DIR", QStringLiteral(SALON_BUILD_DIR));
        const ProgramRun r = RunProgram(testdb::SourceDir() + "/scripts/package", {out}, env);
        if (r.code != 0) {
            ADD_FAILURE() << "scripts/package failed:\n" << r.output.toStdString();
            return QString();
        }
        const QString printed = r.output.trimmed().split('\n').last();
        EXPECT_TRUE(QFileInfo(printed).isFile()) << r.output.toStdString();
        return printed;
    }();
    return deb;
}

QString Field(const QString& deb, const QString& name)
{
    return RunProgram("dpkg-deb", {"-f", deb, name}).output.trimmed();
}

TEST(Package, HoldsTheProgramsMenuEntriesIconAndSchema)
{
    const QString deb = PackageFile();
    ASSERT_FALSE(deb.isEmpty());
    EXPECT_TRUE(QFileInfo(deb).fileName().startsWith("salon_"));
    EXPECT_EQ(Field(deb, "Package"), "salon");

    const ProgramRun listing = RunProgram("dpkg-deb", {"--contents", deb});
    ASSERT_EQ(listing.code, 0) << listing.output.toStdString();
    QStringList files;
    for (const QString& line : listing.output.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith('-'))
            files << line.section(' ', -1);
    }
    files.sort();
    QStringList expected = {"./usr/bin/salon",
                            "./usr/bin/salon-backup",
                            "./usr/bin/salon-local-server",
                            "./usr/bin/salon-newdb",
                            "./usr/share/applications/salon-backup.desktop",
                            "./usr/share/applications/salon.desktop",
                            "./usr/share/pixmaps/salon.png"};
    // The supplied database's scripts, whatever they are: schema.sql and firstrows.sql at least.
    const QStringList scripts = QDir(testdb::SourceDir() + "/db").entryList({"*.sql"}, QDir::Files);
    EXPECT_TRUE(scripts.contains("schema.sql") && scripts.contains("firstrows.sql"));
    for (const QString& sql : scripts)
        expected << "./usr/share/salon/db/" + sql;
    expected.sort();
    EXPECT_EQ(files.join('\n').toStdString(), expected.join('\n').toStdString());
}

TEST(Package, DependsOnRunTimePackagesOnly)
{
    const QString deb = PackageFile();
    ASSERT_FALSE(deb.isEmpty());
    const QString depends = Field(deb, "Depends");
    for (const char* needed : {"libqt6widgets6", "libqt6sql6-ibase", "libfbclient2", "firebird3.0-utils",
                               "qt6-translations-l10n", "libsodium23", "libcups2"})
        EXPECT_TRUE(depends.contains(QLatin1String(needed))) << needed << " in " << depends.toStdString();
    for (const QString& dep : depends.split(',')) {
        const QString name = dep.trimmed().section(' ', 0, 0);
        EXPECT_FALSE(name.endsWith("-dev")) << name.toStdString();
        EXPECT_FALSE(name.startsWith("g++") || name == "cmake" || name.startsWith("ninja") || name.contains("gtest"))
            << name.toStdString();
    }
}

// apt installs a package over an installed one only when its version is later: every package
// built is a later version than the one built before it.
TEST(Package, ALaterPackageIsALaterVersion)
{
    const QString first = PackageFile();
    ASSERT_FALSE(first.isEmpty());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SALON_BUILD_DIR", QStringLiteral(SALON_BUILD_DIR));
    const ProgramRun r = RunProgram(testdb::SourceDir() + "/scripts/package", {testdb::RootFolder() + "/package-later"}, env);
    ASSERT_EQ(r.code, 0) << r.output.toStdString();
    const QString later = r.output.trimmed().split('\n').last();
    const QString before = Field(first, "Version");
    const QString after = Field(later, "Version");
    EXPECT_TRUE(before.startsWith("1.0.0+")) << before.toStdString();
    EXPECT_EQ(RunProgram("dpkg", {"--compare-versions", after, "gt", before}).code, 0)
        << after.toStdString() << " after " << before.toStdString();
}

// What the package's menu entries start must be what it installs.
TEST(Package, MenuEntriesStartTheInstalledPrograms)
{
    for (const auto& [entry, program] : {std::pair{"salon.desktop", "salon"}, {"salon-backup.desktop", "salon-backup"}}) {
        QFile f(testdb::SourceDir() + "/packaging/" + entry);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << entry;
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.startsWith("[Desktop Entry]\n")) << entry;
        EXPECT_TRUE(text.contains(QString("\nExec=%1\n").arg(program))) << entry;
        EXPECT_TRUE(text.contains("\nIcon=salon\n")) << entry;
        EXPECT_TRUE(text.contains("\nType=Application\n")) << entry;
    }
}

// salon-local-server --network writes the machine's TCP keepalive in /etc/sysctl.d: the package's
// removal takes that file away and leaves the machine's other files there; an upgrade keeps it.
// The package's own maintainer script runs on a stand-in of /etc/sysctl.d, mounted in a mount
// namespace of its own.
TEST(Package, ItsRemovalTakesTheKeepaliveFileAway)
{
    const QString deb = PackageFile();
    ASSERT_FALSE(deb.isEmpty());
    if (::geteuid() != 0 || RunProgram("unshare", {"-m", "--propagation", "private", "true"}).code != 0)
        GTEST_SKIP() << "needs root and mount namespaces (unshare -m)";
    const QString control = testdb::RootFolder() + "/package-control";
    QDir(control).removeRecursively();
    const ProgramRun extracted = RunProgram("dpkg-deb", {"--control", deb, control});
    ASSERT_EQ(extracted.code, 0) << extracted.output.toStdString();
    const QString postrm = control + "/postrm";
    ASSERT_TRUE(QFileInfo(postrm).isExecutable());

    const QString etc = testdb::RootFolder() + "/package-sysctl.d";
    const struct {
        const char* action;
        bool kept;
    } cases[] = {{"remove", false}, {"purge", false}, {"upgrade", true}};
    for (const auto& c : cases) {
        QDir(etc).removeRecursively();
        QDir().mkpath(etc);
        for (const char* name : {"60-salon-firebird-keepalive.conf", "99-other.conf"}) {
            QFile f(etc + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("net.ipv4.tcp_keepalive_time = 60\n");
        }
        const ProgramRun run = RunProgram(
            "unshare", {"-m", "--propagation", "private", "sh", "-c", "mount --bind \"$1\" /etc/sysctl.d && exec \"$2\" \"$3\"",
                        "postrm", etc, postrm, c.action});
        EXPECT_EQ(run.code, 0) << c.action << ": " << run.output.toStdString();
        EXPECT_EQ(QFileInfo::exists(etc + "/60-salon-firebird-keepalive.conf"), c.kept) << c.action;
        EXPECT_TRUE(QFileInfo::exists(etc + "/99-other.conf")) << c.action;
    }
}

TEST(Package, InstallsAndIsRemovedAgain)
{
    const QString deb = PackageFile();
    ASSERT_FALSE(deb.isEmpty());
    if (::geteuid() != 0)
        GTEST_SKIP() << "installing a package needs root";
    // The removal takes away the keepalive file of /etc/sysctl.d: it runs over a stand-in of that
    // folder, in a mount namespace of its own, so that the machine's file stays.
    if (RunProgram("unshare", {"-m", "--propagation", "private", "true"}).code != 0)
        GTEST_SKIP() << "the removal would take away this machine's keepalive file: it needs a mount namespace";
    const QString etc = testdb::RootFolder() + "/package-install-sysctl.d";
    QDir(etc).removeRecursively();
    QDir().mkpath(etc);
    {
        QFile f(etc + "/60-salon-firebird-keepalive.conf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("net.ipv4.tcp_keepalive_time = 60\n");
    }
    // One test of this kind at a time on the machine (several build folders may run it). dpkg
    // refuses at once while another install holds its lock: that wait is not a failure of the
    // package, so it is waited out (up to five minutes), and any other refusal is shown.
    const ProgramRun locked = RunProgram("unshare", {"-m", "--propagation", "private", "sh", "-c",
                                               "exec 9>/run/lock/salon-package-test.lock; flock 9; "
                                               "mount --bind \"$2\" /etc/sysctl.d || { echo mount-failed; exit 1; }; "
                                               "pkg() { n=0; while ! out=$(dpkg \"$@\" 2>&1); do "
                                               "case \"$out\" in *'locked by another process'*) n=$((n+1)); [ $n -lt 150 ] && { sleep 2; continue; };; esac; "
                                               "echo \"$out\"; return 1; done; }; "
                                               "if dpkg-query -W -f='${Status}' salon 2>/dev/null | grep -q ' installed$'; "
                                               "then echo already; exit 0; fi; "
                                               "pkg -i \"$0\" || { echo install-failed; pkg --purge salon >/dev/null; exit 1; }; "
                                               "test -x /usr/bin/salon -a -x /usr/bin/salon-backup -a -x /usr/bin/salon-newdb || echo missing; "
                                               "/usr/bin/salon-newdb \"$1\" >/dev/null 2>&1 || echo newdb-failed; "
                                               "pkg -r salon || echo remove-failed; "
                                               "dpkg-query -W -f='${Status}' salon 2>/dev/null | grep -q ' installed$' && echo still-installed; "
                                               "echo done",
                                         deb, testdb::RootFolder() + "/package/installed.fdb", etc});
    if (locked.output.trimmed() == "already")
        GTEST_SKIP() << "a salon package is installed on this machine; it is left alone";
    EXPECT_EQ(locked.code, 0);
    EXPECT_EQ(locked.output.trimmed(), "done") << "an installed program that cannot create the salon's database, or a "
                                               "package that does not install or remove, says so here";
    EXPECT_TRUE(QFileInfo(testdb::RootFolder() + "/package/installed.fdb").isFile());
    EXPECT_FALSE(QFileInfo::exists("/usr/bin/salon-backup"));
    EXPECT_FALSE(QFileInfo::exists(etc + "/60-salon-firebird-keepalive.conf"));
}

}
