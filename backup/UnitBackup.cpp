/*
 * Shows the backup and restore window: the constructor lays out fixed-geometry widgets on the
 * themed card and wires the two action buttons to makeBackup and restore. Each action asks
 * m_chooseFile for a file and remembers its folder in m_lastFolder for the next proposal. It then
 * locks the window with setBusy around the dbbackup call, reports the Result through tell and
 * copies the status lines into m_lastRun. A restore is checked and confirmed before anything runs,
 * and showLastRun puts back the previous status while the question is open.
 */
#include "backup/UnitBackup.h"

#include "core/ui/ProgressBar.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

namespace {
const char* const kFilter = "Backup do banco (*.fbk);;Todos os arquivos (*)";
}

TFormBackup::TFormBackup(const dbbackup::Target& target, QWidget* parent) : TThemedForm(parent), m_target(target)
{
    setObjectName("FormBackup");
    setCaption("BACKUP E RESTAURAÇÃO");
    setWindowTitle("Backup e Restauração do Banco de Dados");
    setCardSize(500, 330);
    setCancelKey(true);
    QWidget* c = card();

    auto* title = new QLabel("Banco de dados:", c);
    title->setGeometry(10, 8, 480, 22);
    LabelBanco = new QLabel(QDir::toNativeSeparators(target.database), c);
    LabelBanco->setObjectName("LabelBanco");
    LabelBanco->setGeometry(10, 30, 480, 22);
    LabelBanco->setStyleSheet("font-weight: bold");

    SpeedButtonBackup = new TSpeedButtonColor1("Fazer Backup", c);
    SpeedButtonBackup->setObjectName("SpeedButtonBackup");
    SpeedButtonBackup->setGeometry(10, 64, 230, 44);
    SpeedButtonRestaurar = new TSpeedButtonColor1("Restaurar Backup", c);
    SpeedButtonRestaurar->setObjectName("SpeedButtonRestaurar");
    SpeedButtonRestaurar->setGeometry(260, 64, 230, 44);

    LabelArquivo = new QLabel(c);
    LabelArquivo->setObjectName("LabelArquivo");
    LabelArquivo->setGeometry(10, 118, 480, 22);
    ProgressBar1 = NewProgressBar(c);
    ProgressBar1->setGeometry(10, 144, 480, 24);
    LabelResultado = new QLabel(c);
    LabelResultado->setObjectName("LabelResultado");
    // Room for the longest result: a failed restore's reason, where the kept copy is and
    // what to do with it.
    LabelResultado->setGeometry(10, 174, 480, 100);
    LabelResultado->setWordWrap(true);
    LabelResultado->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    SpeedButtonSair = new TSpeedButtonColor1("Sair", c);
    SpeedButtonSair->setObjectName("SpeedButtonSair");
    SpeedButtonSair->setGeometry(360, 282, 130, 40);

    // This is the default chooser; setFileChooser replaces it, and makeBackup and restore only
    // ever go through m_chooseFile.
    m_chooseFile = [this](bool forBackup, const QString& proposed) { return chooseWithDialog(forBackup, proposed); };
    connect(SpeedButtonBackup, &QAbstractButton::clicked, this, &TFormBackup::makeBackup);
    connect(SpeedButtonRestaurar, &QAbstractButton::clicked, this, &TFormBackup::restore);
    connect(SpeedButtonSair, &QAbstractButton::clicked, this, &QDialog::reject);
}

QString TFormBackup::chooseWithDialog(bool forBackup, const QString& proposed)
{
    return forBackup ? QFileDialog::getSaveFileName(this, "Salvar o backup em", proposed, kFilter)
                     : QFileDialog::getOpenFileName(this, "Restaurar o backup", proposed, kFilter);
}

// While a run goes on, the three buttons and the cancel key are off, so no second backup or
// restore starts and the window is not closed during one; setBusy(false) turns them all back on
// whatever the result.
void TFormBackup::setBusy(bool busy)
{
    SpeedButtonBackup->setEnabled(!busy);
    SpeedButtonRestaurar->setEnabled(!busy);
    SpeedButtonSair->setEnabled(!busy);
    setCancelKey(!busy);
    if (busy) {
        // The bar of the last run does not stand for the one starting.
        ProgressBar1->setValue(0);
        LabelResultado->clear();
    }
}

void TFormBackup::tell(const dbbackup::Result& result)
{
    LabelResultado->setText(result.message);
    // After a failure the bar reads 0, so it never shows a partly filled bar next to a failure
    // message.
    if (!result.ok)
        ProgressBar1->setValue(0);
    ShowMessageForm("ATENÇÃO", result.message, "1", result.ok ? "" : "1", this);
}

// Puts back what m_lastRun saved after the last finished run; before any run that is two empty
// labels and a bar at 0.
void TFormBackup::showLastRun()
{
    LabelArquivo->setText(m_lastRun.file);
    LabelResultado->setText(m_lastRun.result);
    ProgressBar1->setValue(m_lastRun.progress);
}

void TFormBackup::makeBackup()
{
    const QDate today = QDate::currentDate();
    // With a folder remembered from an earlier choice, the proposal keeps that folder with today's
    // default name; otherwise it is DefaultFilePath's file in the home folder.
    const QString proposed = m_lastFolder.isEmpty() ? dbbackup::DefaultFilePath(today)
                                                    : QDir(m_lastFolder).filePath(dbbackup::DefaultFileName(today));
    const QString file = m_chooseFile(true, proposed);
    // An empty answer means the owner cancelled: nothing changes, not even the remembered folder.
    if (file.isEmpty())
        return;
    // The folder is remembered before the run, so it is kept even when the backup then fails.
    m_lastFolder = QFileInfo(file).absolutePath();
    LabelArquivo->setText("Backup em " + QDir::toNativeSeparators(file));
    setBusy(true);
    const dbbackup::Result r = dbbackup::Backup(m_target, file, ProgressTo(ProgressBar1));
    setBusy(false);
    tell(r);
    // Read back from the widgets after tell, so showLastRun later shows exactly what this run left
    // on screen.
    m_lastRun = {LabelArquivo->text(), LabelResultado->text(), ProgressBar1->value()};
}

void TFormBackup::restore()
{
    // For a restore the dialog opens on a folder rather than on a proposed file name.
    const QString file = m_chooseFile(false, m_lastFolder.isEmpty() ? QDir::homePath() : m_lastFolder);
    if (file.isEmpty())
        return;
    m_lastFolder = QFileInfo(file).absolutePath();
    const QString what = "Restaurar de " + QDir::toNativeSeparators(file);

    // Said before the question, so nobody confirms a restore that cannot run now, or of a file
    // that is no backup.
    dbbackup::Result allowed = dbbackup::CheckBackupFile(file);
    // Only a file that passes as a backup leads to the check for other connections, so a wrong
    // file is refused without contacting the database.
    if (allowed.ok)
        allowed = dbbackup::RestoreAllowed(m_target);
    if (!allowed.ok) {
        LabelArquivo->setText(what);
        tell(allowed);
        return;
    }
    const QString question = "Restaurar o backup\n" + QDir::toNativeSeparators(file) +
                             "\nno lugar do banco de dados atual?\n"
                             "O que foi lançado depois desse backup será perdido.";
    // While it is asked, and after "Não", the window tells the last run, not a refusal said
    // before (the state it told has passed) nor a restore that never started. "Não" is also
    // Enter's answer, as "Sim" replaces the salon's data.
    showLastRun();
    if (ShowMessageForm("ATENÇÃO", question, "2", "1", this, EnterAnswers::No) != "S")
        return;
    LabelArquivo->setText(what);
    setBusy(true);
    // The safety copy is named for the minute the restore starts.
    const dbbackup::Result r = dbbackup::Restore(m_target, file, dbbackup::SafetyCopyPath(QDateTime::currentDateTime()),
                                                 ProgressTo(ProgressBar1));
    setBusy(false);
    tell(r);
    m_lastRun = {LabelArquivo->text(), LabelResultado->text(), ProgressBar1->value()};
}
