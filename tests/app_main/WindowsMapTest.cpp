// docs/windows.md, the map of the windows for the next developer, is made from the launcher
// table and the window registry: each window is opened once to read its caption, and its
// unit is found in the source tree. The windows other windows open are made as the window
// tests make them, for their captions too. The test fails when the map in the tree is out of date;
//     cmake --build build --target windows-map
// writes it again (this test, run with SALON_WRITE_WINDOWS_MAP=1).
#include "MainWindowSupport.h"

#include "app/LauncherTable.h"
#include "app/WindowRegistry.h"
#include "core/data/Sql.h"
#include "core/ui/ThemedForm.h"
#include "core/ui/uMensagem.h"
#include "support/ModalDriver.h"
#include "support/TestDatabase.h"
#include "ui_fit/WindowTable.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

struct UnitInfo {
    QString file; // header, relative to the source folder
    QString base;
};

// Every class of the window folders with its header and base class.
QHash<QString, UnitInfo> ScanUnits(const QString& sourceDir)
{
    QHash<QString, UnitInfo> units;
    const QRegularExpression decl(R"(^class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))");
    for (const char* folder : {"app", "admin", "sales", "stock", "clients", "core/ui", "backup"}) {
        QStringList headers;
        QDirIterator it(sourceDir + "/" + folder, {"*.h"}, QDir::Files);
        while (it.hasNext())
            headers << it.next();
        headers.sort();
        for (const QString& path : headers) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
                const QRegularExpressionMatch m = decl.match(line);
                if (m.hasMatch() && !units.contains(m.captured(1)))
                    units.insert(m.captured(1), {QDir(sourceDir).relativeFilePath(path), m.captured(2)});
            }
        }
    }
    return units;
}

bool IsWindowClass(const QHash<QString, UnitInfo>& units, QString name)
{
    for (int depth = 0; depth < 10 && units.contains(name); ++depth) {
        name = units[name].base;
        if (name == "QDialog" || name == "QMainWindow" || name == "TSalonDialog" || name == "TThemedForm")
            return true;
    }
    return false;
}

const char* BitName(int bit)
{
    switch (bit) {
    case 1: return "cash register";
    case 2: return "cash closing print";
    case 4: return "product registry";
    case 8: return "receivables";
    case 16: return "payables";
    case 32: return "stock movement";
    }
    return "?";
}

QString AccessText(const AccessRule& r)
{
    const QString right = QString("right %1 (%2)").arg(r.bit).arg(BitName(r.bit));
    switch (r.kind) {
    case AccessKind::Open: return "open";
    case AccessKind::ManagerOnly: return "manager";
    case AccessKind::ManagerOrReauthManager: return "manager, or a manager signs in";
    case AccessKind::ManagerOrBit: return "manager or " + right + ", or one of them signs in";
    case AccessKind::OwnBitOrReauthBit: return right + ", or its holder signs in";
    case AccessKind::AlwaysReauthManager: return "a manager signs in each time";
    case AccessKind::AlwaysReauthBit: return "a holder of " + right + " signs in each time";
    case AccessKind::AlwaysReauthManagerOrCounter: return "a manager or counter user signs in each time";
    }
    return "?";
}

QString Where(const LauncherDef& d)
{
    if (d.tab.isEmpty())
        return QString("operation `%1` (no ribbon control)").arg(d.objectName);
    return QString("%1 › \"%2\"").arg(d.tab, d.caption.trimmed());
}

QString Cell(QString text)
{
    return text.replace('|', "\\|").replace('\n', ' ');
}

// The caption each registered window shows, read by opening it once over the main window.
QHash<QString, QString> OpenEveryWindow(QWidget* parent)
{
    QHash<QString, QString> captions;
    QString expected;
    const testmodal::ModalCloser closer(nullptr, 5, [&](QWidget* front) {
        if (QString::fromLatin1(front->metaObject()->className()) == expected && !captions.contains(expected)) {
            const auto* themed = qobject_cast<TThemedForm*>(front);
            const QString caption = themed && !themed->caption().trimmed().isEmpty() ? themed->caption() : front->windowTitle();
            captions.insert(expected, caption.trimmed());
        }
    });
    for (const QString& c : RegisteredWindows()) {
        ScopedMessageAnswerer messages;
        expected = c;
        FindWindowOpener(c)(parent);
    }
    return captions;
}

// The caption a window shows: its title band's, else its title bar's.
QString CaptionOf(const QWidget* w)
{
    const auto* themed = qobject_cast<const TThemedForm*>(w);
    const QString caption = themed && !themed->caption().trimmed().isEmpty() ? themed->caption() : w->windowTitle();
    return caption.trimmed();
}

// The captions of the windows that other windows open, each made once as the window tests
// make it (a window that asks or tells something while it is made is answered and goes on).
QHash<QString, QString> MakeEveryOtherWindow()
{
    QHash<QString, QString> captions;
    for (const fit::WindowCase& c : fit::Windows()) {
        if (IsWindowRegistered(c.name))
            continue;
        ScopedMessageAnswerer messages;
        const std::unique_ptr<QWidget> w = c.make();
        captions.insert(c.name, CaptionOf(w.get()));
    }
    return captions;
}

// The caption column of a window opened from another one.
QString OtherCaption(const QString& c, const QHash<QString, QString>& captions, const QHash<QString, UnitInfo>& units)
{
    // The message window's caption is each message's own title.
    if (c == "TFormMensagem")
        return "the message's title (\"ATENÇÃO\", …)";
    if (captions.contains(c))
        return "\"" + captions.value(c) + "\"";
    QStringList sharedBy;
    for (auto it = units.cbegin(); it != units.cend(); ++it)
        if (it->base == c)
            sharedBy << it.key();
    sharedBy.sort();
    if (!sharedBy.isEmpty())
        return "each window built on it shows its own: `" + sharedBy.join("`, `") + "`";
    return "?";
}

QString BuildMap(const QHash<QString, QString>& captions, const QHash<QString, UnitInfo>& units)
{
    QStringList out;
    out << "# Windows of the salon program"
        << ""
        << "Made from the launcher table (`app/LauncherTable.cpp`), the window registry (`app/Register*.cpp`) and"
        << "the windows the window tests make (`tests/ui_fit/WindowTable.cpp`) by"
        << "`cmake --build build --target windows-map`; `tests/app_main` fails when this file is out of date."
        << "Do not edit it by hand. Units keep their historical names (`UnitCadDupX`, `UnitFicMov2`): look a"
        << "window up here by what it does, its caption or its ribbon button."
        << ""
        << "Access: \"manager\" is a user whose MASTER is \"S\"; \"right N\" is a bit of the user's rights"
        << "(MORLEST.CHAVE); \"signs in\" means the restricted-operation window asks for a user and password."
        << ""
        << "## Windows the main window opens"
        << ""
        << "| Class | File | Caption | Ribbon tab › button | Access | What it does |"
        << "|---|---|---|---|---|---|";
    QStringList classes;
    for (const LauncherDef& d : Launchers())
        if (!d.windowClass.isEmpty() && !classes.contains(d.windowClass))
            classes << d.windowClass;
    QSet<QString> listed;
    for (const QString& c : classes) {
        QStringList where, access, accessByPlace, tips;
        for (const LauncherDef& d : Launchers()) {
            if (d.windowClass != c)
                continue;
            where << Where(d);
            if (!access.contains(AccessText(d.access)))
                access << AccessText(d.access);
            accessByPlace << Where(d) + ": " + AccessText(d.access);
            if (!d.screenTip.isEmpty() && !tips.contains(d.screenTip))
                tips << d.screenTip;
        }
        // Buttons of one window with different rules: each says its own.
        if (access.size() > 1)
            access = accessByPlace;
        const UnitInfo unit = units.value(c);
        const QString what = tips.join(' ');
        const QString caption = IsWindowRegistered(c) ? "\"" + captions.value(c, "?") + "\"" : "(not built)";
        out << QString("| `%1` | `%2` | %3 | %4 | %5 | %6 |")
                   .arg(c, unit.file.isEmpty() ? "?" : unit.file, Cell(caption), Cell(where.join("; ")),
                        Cell(access.join("; ")), Cell(what));
        listed << c;
    }

    out << "" << "## Ribbon operations that open no window" << ""
        << "| Ribbon tab › button | Access | What it does |"
        << "|---|---|---|";
    for (const LauncherDef& d : Launchers())
        if (d.windowClass.isEmpty())
            out << QString("| %1 | %2 | %3 |")
                       .arg(Cell(Where(d)), Cell(AccessText(d.access)),
                            Cell(d.screenTip.isEmpty() ? d.caption.trimmed() : d.screenTip));

    out << "" << "## The backup application" << ""
        << "`salon-backup`, installed with the program, opens `TFormBackup` (`backup/UnitBackup.h`, logic in"
        << "`backup/DatabaseBackup.h`): the salon's database backed up to a file and restored from one."
        << "" << "## Windows opened from other windows" << ""
        << "Each unit's comment says what the window does and who opens it." << ""
        << "| Class | File | Caption |"
        << "|---|---|---|";
    QStringList others;
    for (auto it = units.cbegin(); it != units.cend(); ++it)
        if (!listed.contains(it.key()) && IsWindowClass(units, it.key()) && it.key() != "TSalonDialog" &&
            it.key() != "TThemedForm" && it.key() != "TFormBackup")
            others << it.key();
    others.sort();
    for (const QString& c : others)
        out << QString("| `%1` | `%2` | %3 |").arg(c, units[c].file, Cell(OtherCaption(c, captions, units)));
    return out.join('\n') + '\n';
}

TEST(WindowsMap, DocsWindowsMdIsUpToDate)
{
    const QStringList before = RegisteredWindows();
    RegisterAllWindows();
    MainWindowRig rig;
    Session().CurrentUserRights = 63;
    rig.reauthAnswer = {true, "S", 63};
    TFormPrincipal& w = rig.make();
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 1");
    QHash<QString, QString> captions = OpenEveryWindow(&w);
    captions.insert(MakeEveryOtherWindow());
    captions.insert("TFormPrincipal", CaptionOf(&w));
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
    w.close();

    const QString map = BuildMap(captions, ScanUnits(testdb::SourceDir()));
    for (const QString& c : RegisteredWindows()) {
        EXPECT_TRUE(captions.contains(c)) << c.toStdString() << " did not open";
        if (!before.contains(c))
            UnregisterWindow(c);
    }

    const QString path = testdb::SourceDir() + "/docs/windows.md";
    if (qEnvironmentVariableIsSet("SALON_WRITE_WINDOWS_MAP")) {
        QDir().mkpath(testdb::SourceDir() + "/docs");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(map.toUtf8());
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "docs/windows.md is missing: cmake --build build --target windows-map";
    EXPECT_TRUE(QString::fromUtf8(f.readAll()) == map)
        << "docs/windows.md is out of date: cmake --build build --target windows-map";
}

}
