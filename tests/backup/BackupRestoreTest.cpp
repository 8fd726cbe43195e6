// The backup application: a database with sales backed up and restored through the loopback
// server, a restore refused while a workstation is connected, a file that does not restore
// never costing the data, and the window driving both.
#include "backup/DatabaseBackup.h"
#include "backup/UnitBackup.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/Sql.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "support/ModalDriver.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString kConnection = "backup-check";

// Opens a connection, runs f with it and closes it again, so that no connection of the test
// stays open while gbak replaces the database.
template <typename F>
auto WithConnection(const QString& path, F f)
{
    testdb::OpenNamedConnection(kConnection, "127.0.0.1:" + path);
    struct Closer {
        ~Closer()
        {
            QSqlDatabase::database(kConnection, false).close();
            QSqlDatabase::removeDatabase(kConnection);
        }
    } closer;
    return f(QSqlDatabase::database(kConnection));
}

// A day of the salon's sales: comandas, their lines, the sales and the services with their
// commissions, and a client with an accented name.
void RecordSales(const QString& path, int firstId, int sales)
{
    WithConnection(path, [&](QSqlDatabase db) {
        db.transaction();
        ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (?, ?, ?)", {firstId, firstId, "JOÃO DA CONCEIÇÃO"}, db);
        for (int i = 0; i < sales; ++i) {
            const int id = firstId + i;
            const double amount = 10.01 * (i + 1) + 0.99;
            ExecSql("INSERT INTO CABMESA (ID, VENDEDOR, MESA, CLIENTE, VALOR, STATUS) VALUES (?, 1, ?, ?, ?, 1)",
                    {id, id, firstId, amount}, db);
            ExecSql("INSERT INTO MESA (ID, CODIGO, QUANT, VALOR, MESA, NOMEP, FUNC) VALUES (?, '001', 1, ?, ?, 'CORTE', 1)",
                    {id, amount, id}, db);
            ExecSql("INSERT INTO FATURA (ID, NOTA, DATA, CLIENTE, VALOR, VENDEDOR, CODCLIENTE, COMANDA, CAIXA) "
                    "VALUES (?, ?, DATE '2026-12-01', 'JOÃO DA CONCEIÇÃO', ?, 1, ?, ?, 31)",
                    {id, id, amount, firstId, id}, db);
            ExecSql("INSERT INTO SERVICO (ID, DATA, TIPO, CODIGO, VALOR, CONTROLE, CLIENTE, CAIXA, SERVICO, COMISSAO, "
                    "SERVICONOME, COMANDA) VALUES (?, DATE '2026-12-01', 1, 1, ?, ?, ?, 31, '001', 30, 'CORTE', ?)",
                    {id, amount, id, firstId, QString::number(id)}, db);
        }
        ExecSql("UPDATE EMPRESA SET NUMERADOR = ?", {firstId + sales}, db);
        db.commit();
        return 0;
    });
}

// Everything a sale leaves, row by row, and the counters.
QString Snapshot(const QString& path)
{
    return WithConnection(path, [](QSqlDatabase db) {
        QStringList out;
        for (const char* sql :
             {"SELECT ID, CODIGO, NOME FROM CLIENTES ORDER BY ID", "SELECT * FROM CABMESA ORDER BY ID",
              "SELECT * FROM MESA ORDER BY ID", "SELECT * FROM FATURA ORDER BY ID", "SELECT * FROM SERVICO ORDER BY ID",
              "SELECT NUMERADOR FROM EMPRESA", "SELECT * FROM CONTCAIXA"}) {
            QSqlQuery q = ExecSql(sql, {}, db);
            while (q.next()) {
                QStringList row;
                for (int c = 0; c < q.record().count(); ++c)
                    row << q.value(c).toString();
                out << row.join('|');
            }
        }
        return out.join('\n');
    });
}

// gbak's verbose lines as it writes them: each table's definition, then its rows.
TEST(BackupProgress, FollowsTheTablesOfGbaksOutput)
{
    dbbackup::ProgressReader backup(dbbackup::ProgressReader::Mode::Backup, 2);
    QList<int> seen;
    for (const char* line : {"gbak:readied database 127.0.0.1:X for backup", "gbak:writing tables",
                             "gbak:    writing table GERAID", "gbak:         writing column ID",
                             "gbak:    writing table CLIENTES", "gbak:    writing data for table CLIENTES",
                             "gbak:   15 records written", "gbak:    writing data for table GERAID",
                             "gbak:closing file, committing, and finishing."})
        seen << backup.readLine(line);
    EXPECT_EQ(seen, QList<int>({0, 0, 25, 25, 50, 75, 75, 99, 99}));

    dbbackup::ProgressReader restore(dbbackup::ProgressReader::Mode::Restore, 2);
    seen.clear();
    for (const char* line : {"gbak:restoring table GERAID", "gbak:restoring table CLIENTES",
                             "gbak:    restoring index PK_CLIENTES", "gbak:restoring data for table CLIENTES",
                             "gbak:   1 records restored"})
        seen << restore.readLine(line);
    EXPECT_EQ(seen, QList<int>({25, 50, 50, 75, 75}));
}

class Backup : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = testdb::CreateExtraDatabase("backup-sales.fdb");
        // A restore drops the file and has the server create it again in its folder.
        ::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), 0777);
        copies = testdb::RootFolder() + "/copies";
        QDir(copies).removeRecursively();
        QDir().mkpath(copies);
        target = {"127.0.0.1:" + path, testdb::ServerUser(), testdb::ServerPassword()};
        RecordSales(path, 1, 5);
        before = Snapshot(path);
    }

    // The database after a later day of work: a sale more and the client's name changed.
    void WorkOn()
    {
        RecordSales(path, 100, 1);
        WithConnection(path, [](QSqlDatabase db) {
            return ExecSql("UPDATE CLIENTES SET NOME = 'MARIA' WHERE ID = 1", {}, db).numRowsAffected();
        });
    }

    QString path, copies, before;
    dbbackup::Target target;
};

TEST_F(Backup, RoundTripOfADatabaseWithSales)
{
    const QString file = copies + "/" + dbbackup::DefaultFileName(QDate(2026, 12, 13));
    EXPECT_EQ(QFileInfo(file).fileName(), "salao-2026-12-13.fbk");
    QList<int> seen;
    const dbbackup::Result b = dbbackup::Backup(target, file, [&](int p) { seen << p; });
    ASSERT_TRUE(b.ok) << b.message.toStdString();
    EXPECT_TRUE(b.message.contains("Backup concluído"));
    EXPECT_GT(QFileInfo(file).size(), 0);
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions())
        << "a copy of the salon's data is readable by its owner only";
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.size(), 5) << "the bar moves while the tables are written";
    EXPECT_EQ(seen[seen.size() - 2], 99) << "every table's definition and rows were followed";

    WorkOn();
    const QString later = Snapshot(path);
    ASSERT_NE(later, before);

    const QString safety = copies + "/safety.fbk";
    const dbbackup::Result r = dbbackup::Restore(target, file, safety);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(Snapshot(path), before) << "every sale, amount and counter as at the backup";
    EXPECT_TRUE(r.message.contains("Restauração concluída"));

    // The database the restore replaced was kept: restoring that copy gives back the later day.
    ASSERT_TRUE(QFileInfo(safety).isFile());
    const dbbackup::Result back = dbbackup::Restore(target, safety, copies + "/safety2.fbk");
    ASSERT_TRUE(back.ok) << back.message.toStdString();
    EXPECT_EQ(Snapshot(path), later);
}

TEST_F(Backup, RestoreIsRefusedWhileAWorkstationIsConnected)
{
    const QString file = copies + "/copy.fbk";
    ASSERT_TRUE(dbbackup::Backup(target, file).ok);
    WorkOn();
    const QString later = Snapshot(path);

    testdb::OpenNamedConnection("workstation", "127.0.0.1:" + path);
    QString error;
    EXPECT_EQ(dbbackup::OtherConnections(target, &error).size(), 1) << error.toStdString();
    const dbbackup::Result r = dbbackup::Restore(target, file, copies + "/safety.fbk");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("em uso por uma conexão (127.0.0.1)")) << r.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(copies + "/safety.fbk")) << "nothing was started";
    QSqlDatabase::database("workstation", false).close();
    QSqlDatabase::removeDatabase("workstation");

    EXPECT_TRUE(dbbackup::OtherConnections(target, &error).isEmpty());
    EXPECT_EQ(Snapshot(path), later);
}

TEST_F(Backup, AFileThatDoesNotRestoreLeavesTheDatabaseAsItWas)
{
    const QString good = copies + "/good.fbk";
    ASSERT_TRUE(dbbackup::Backup(target, good).ok);
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray whole = in.readAll();

    // A file of anything else is refused before the database is touched; a backup cut short
    // is found out by gbak only, after the database was dropped, and the copy goes back.
    struct Case {
        const char* name;
        QByteArray content;
        const char* told;
        bool safetyCopyTaken;
    };
    for (const Case& c : {Case{"not-a-backup.fbk", QByteArray("planilha de outubro\n").repeated(50),
                               "Nada foi restaurado.\nO arquivo escolhido não é um backup do banco de dados.", false},
                          Case{"empty.fbk", QByteArray(), "não é um backup do banco de dados", false},
                          Case{"cut-short.fbk", whole.left(whole.size() / 2), "O banco foi recolocado como estava",
                               true}}) {
        const QString file = copies + "/" + c.name;
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        out.close();
        const QString safety = copies + "/safety-" + c.name;
        const dbbackup::Result r = dbbackup::Restore(target, file, safety);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.told))) << r.message.toStdString();
        EXPECT_FALSE(r.message.contains("gbak:")) << r.message.toStdString();
        EXPECT_EQ(QFileInfo::exists(safety), c.safetyCopyTaken) << c.name;
        EXPECT_EQ(dbbackup::CheckBackupFile(file).ok, c.safetyCopyTaken) << c.name;
        EXPECT_EQ(Snapshot(path), before) << c.name;
    }
    EXPECT_TRUE(dbbackup::CheckBackupFile(good).ok);
}

TEST_F(Backup, FailuresAreToldInPortugueseAndLeaveNoFile)
{
    dbbackup::Target wrong = target;
    wrong.password = "errada";
    const QString file = copies + "/x.fbk";
    const dbbackup::Result r = dbbackup::Backup(wrong, file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "O backup não foi feito.\nUsuário ou senha do banco recusados.");
    EXPECT_FALSE(QFileInfo::exists(file));

    const dbbackup::Result nowhere = dbbackup::Backup(target, copies + "/no/such/folder/x.fbk");
    EXPECT_FALSE(nowhere.ok);
    EXPECT_EQ(nowhere.message, "O backup não foi feito.\nO arquivo não pôde ser aberto ou gravado nesse lugar.");

    const dbbackup::Result missing = dbbackup::Restore(target, copies + "/none.fbk", copies + "/s.fbk");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.contains("não foi encontrado"));
    EXPECT_EQ(Snapshot(path), before);
}

// The application shows the salon's own look, read from its company row.
TEST_F(Backup, TheSalonsLookIsReadFromItsCompanyRow)
{
    WithConnection(path, [](QSqlDatabase db) {
        return ExecSql("UPDATE EMPRESA SET SCL1 = 1, SCL2 = 0, SCL3 = NULL", {}, db).numRowsAffected();
    });
    const std::optional<dbbackup::Appearance> look = dbbackup::SalonAppearance(target);
    ASSERT_TRUE(look.has_value());
    EXPECT_EQ(look->scl1, 1);
    EXPECT_EQ(look->scl2, 0);
    EXPECT_EQ(look->scl3, 0);
    dbbackup::Target wrong = target;
    wrong.password = "errada";
    EXPECT_FALSE(dbbackup::SalonAppearance(wrong).has_value());
}

// A stand-in gbak records how it was called: the password reaches it through its
// environment only.
TEST_F(Backup, ThePasswordNeverReachesTheCommandLine)
{
    const QString bin = copies + "/bin";
    QDir().mkpath(bin);
    const QString log = copies + "/gbak.log";
    QFile script(bin + "/gbak");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/bin/sh\nprintf 'args:%s\\n' \"$*\" > '%1'\n"
                         "printf 'env:%s/%s\\n' \"$ISC_USER\" \"$ISC_PASSWORD\" >> '%1'\n")
                     .arg(log)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ":" + oldPath);
    const dbbackup::Result r = dbbackup::Backup(target, copies + "/y.fbk");
    qputenv("PATH", oldPath);
    EXPECT_TRUE(r.ok);
    QFile l(log);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(l.readAll());
    EXPECT_EQ(text, "args:-v -b " + target.database + " " + copies + "/y.fbk\nenv:SYSDBA/" + target.password + "\n");
}

// The window repeats the result under the bar: the longest one, a restore that failed and
// could not put the database back, is read whole there too.
TEST(BackupWindow, ShowsTheLongestResultWhole)
{
    TFormBackup form(dbbackup::Target{"127.0.0.1:MORLESTSALAOF26", "SYSDBA", "x"});
    form.show();
    form.LabelResultado->setText(
        "A restauração falhou: O arquivo escolhido não é um backup completo do banco.\n"
        "O banco anterior está guardado em\n"
        "/home/recepcao-salao/Morlest/backup/antes-da-restauracao-2026-12-13-083617.fbk\n"
        "Restaure esse arquivo antes de usar o programa.");
    EXPECT_LE(form.LabelResultado->heightForWidth(form.LabelResultado->width()), form.LabelResultado->height());
}

TEST_F(Backup, TheWindowBacksUpAndRestoresAfterConfirmation)
{
    TFormBackup form(target);
    form.show();
    EXPECT_EQ(form.LabelBanco->text(), target.database);
    QStringList proposed;
    QString chosen = copies + "/janela.fbk";
    form.setFileChooser([&](bool forBackup, const QString& p) {
        proposed << QString(forBackup ? "backup " : "restore ") + p;
        return chosen;
    });

    {
        ScopedMessageAnswerer answers({"S"});
        QTest::mouseClick(form.SpeedButtonBackup, Qt::LeftButton);
        ASSERT_EQ(answers.calls().size(), 1);
        EXPECT_TRUE(answers.calls()[0].text.startsWith("Backup concluído")) << answers.texts().join("/").toStdString();
    }
    ASSERT_EQ(proposed.size(), 1);
    EXPECT_EQ(proposed[0], "backup " + QDir::homePath() + "/" + dbbackup::DefaultFileName(QDate::currentDate()));
    EXPECT_EQ(form.ProgressBar1->value(), 100);
    EXPECT_TRUE(form.LabelResultado->text().startsWith("Backup concluído"));
    EXPECT_TRUE(QFileInfo(chosen).isFile());

    WorkOn();
    const QString later = Snapshot(path);
    {
        // "Não" to the question: nothing is restored.
        ScopedMessageAnswerer answers({"N"});
        QTest::mouseClick(form.SpeedButtonRestaurar, Qt::LeftButton);
        ASSERT_EQ(answers.calls().size(), 1);
        EXPECT_TRUE(answers.calls()[0].text.contains("O que foi lançado depois desse backup será perdido"));
        EXPECT_EQ(answers.calls()[0].mode, "2");
    }
    EXPECT_EQ(Snapshot(path), later);
    // The window still tells the backup, not a restore that never started.
    EXPECT_TRUE(form.LabelArquivo->text().startsWith("Backup em")) << form.LabelArquivo->text().toStdString();
    EXPECT_TRUE(form.LabelResultado->text().startsWith("Backup concluído"));
    EXPECT_EQ(form.ProgressBar1->value(), 100);
    {
        ScopedMessageAnswerer answers({"S", "S"});
        QTest::mouseClick(form.SpeedButtonRestaurar, Qt::LeftButton);
        ASSERT_EQ(answers.calls().size(), 2);
        EXPECT_TRUE(answers.calls()[1].text.startsWith("Restauração concluída")) << answers.texts().join("/").toStdString();
    }
    EXPECT_EQ(form.LabelArquivo->text(), "Restaurar de " + chosen);
    EXPECT_EQ(proposed.last(), "restore " + copies);
    EXPECT_EQ(Snapshot(path), before);
    EXPECT_TRUE(form.SpeedButtonRestaurar->isEnabled());
}

// A restore refused because a workstation uses the database is told in the status lines; the
// next restore's question, once the workstation left, and its "Não" find them telling the last
// backup again, not a refusal that no longer stands.
TEST_F(Backup, TheStatusLinesTellTheLastRunOnceARefusalHasPassed)
{
    TFormBackup form(target);
    form.show();
    const QString file = copies + "/status.fbk";
    form.setFileChooser([&](bool, const QString&) { return file; });
    {
        ScopedMessageAnswerer answers({"S"});
        QTest::mouseClick(form.SpeedButtonBackup, Qt::LeftButton);
    }
    ASSERT_TRUE(form.LabelResultado->text().startsWith("Backup concluído")) << form.LabelResultado->text().toStdString();
    const QString backupFile = form.LabelArquivo->text();

    testdb::OpenNamedConnection("workstation", "127.0.0.1:" + path);
    {
        ScopedMessageAnswerer answers({"S", "S"});
        QTest::mouseClick(form.SpeedButtonRestaurar, Qt::LeftButton);
        ASSERT_EQ(answers.calls().size(), 1) << answers.texts().join(" / ").toStdString();
    }
    QSqlDatabase::database("workstation", false).close();
    QSqlDatabase::removeDatabase("workstation");
    EXPECT_TRUE(form.LabelResultado->text().startsWith("Nada foi restaurado: o banco está em uso"))
        << form.LabelResultado->text().toStdString();
    EXPECT_EQ(form.ProgressBar1->value(), 0);

    QStringList whileAsked;
    {
        ScopedMessageAnswerer answers([&](const MessageCall&) {
            whileAsked << form.LabelArquivo->text() << form.LabelResultado->text();
            return QString("N");
        });
        QTest::mouseClick(form.SpeedButtonRestaurar, Qt::LeftButton);
        ASSERT_EQ(answers.calls().size(), 1) << answers.texts().join(" / ").toStdString();
        EXPECT_TRUE(answers.calls()[0].text.contains("O que foi lançado depois desse backup será perdido"));
    }
    ASSERT_EQ(whileAsked.size(), 2);
    EXPECT_EQ(whileAsked[0], backupFile);
    EXPECT_TRUE(whileAsked[1].startsWith("Backup concluído")) << whileAsked[1].toStdString();
    EXPECT_EQ(form.LabelArquivo->text(), backupFile);
    EXPECT_TRUE(form.LabelResultado->text().startsWith("Backup concluído")) << form.LabelResultado->text().toStdString();
    EXPECT_EQ(form.ProgressBar1->value(), 100);
}

// The restore question replaces the salon's data: a file that is no backup is refused before
// it is asked, and Enter, pressed out of habit, answers "Não".
TEST_F(Backup, TheRestoreQuestionComesAfterTheFileCheckAndEnterAnswersNo)
{
    const QString good = copies + "/enter.fbk";
    ASSERT_TRUE(dbbackup::Backup(target, good).ok);
    const QString text = copies + "/notas.txt";
    {
        QFile out(text);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("clientes de sábado\n");
    }
    WorkOn();
    const QString later = Snapshot(path);

    TFormBackup form(target);
    form.show();
    QString chosen = text;
    form.setFileChooser([&](bool, const QString&) { return chosen; });
    {
        ScopedMessageAnswerer answers({"S", "S"});
        QTest::mouseClick(form.SpeedButtonRestaurar, Qt::LeftButton);
        ASSERT_EQ(answers.calls().size(), 1) << answers.texts().join(" / ").toStdString();
        EXPECT_EQ(answers.calls()[0].mode, "1");
        EXPECT_TRUE(answers.calls()[0].text.contains("não é um backup do banco de dados"))
            << answers.calls()[0].text.toStdString();
    }
    EXPECT_EQ(Snapshot(path), later);

    // The real question, answered by Enter on whatever has the focus; a window after it (the
    // result of a restore that ran) is closed and counted.
    chosen = good;
    QStringList asked;
    bool noHadFocus = false;
    {
        testmodal::ModalCloser closer(&form, 20, [&](QWidget* front) {
            auto* w = qobject_cast<TFormMensagem*>(front);
            if (!w)
                return;
            asked << w->textArea()->toPlainText();
            if (asked.size() > 1)
                return;
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            noHadFocus = w->leftButton()->hasFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QTest::mouseClick(form.SpeedButtonRestaurar, Qt::LeftButton);
    }
    ASSERT_EQ(asked.size(), 1) << asked.join(" / ").toStdString();
    EXPECT_TRUE(asked[0].contains("O que foi lançado depois desse backup será perdido")) << asked[0].toStdString();
    EXPECT_TRUE(noHadFocus);
    EXPECT_EQ(Snapshot(path), later) << "nothing was restored";
    // Nothing ran in this window: the refusal of the text file no longer shows.
    EXPECT_EQ(form.LabelArquivo->text(), "");
    EXPECT_EQ(form.LabelResultado->text(), "");
}

}
