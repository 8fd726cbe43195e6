#pragma once
#include "backup/DatabaseBackup.h"
#include "core/ui/ThemedForm.h"

#include <functional>

class QLabel;
class QProgressBar;
class TSpeedButtonColor1;

// "Backup e Restauração": the application installed with the program that backs the
// salon's database up to a file the owner picks and restores one. The work is done by
// DatabaseBackup; the window asks for the file, confirms a restore, shows the progress and
// tells the result.
class TFormBackup : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormBackup(const dbbackup::Target& target, QWidget* parent = nullptr);

    // Asks for the file: a new one to write (forBackup) or one to read; empty when the owner
    // gave up. The file dialogs by default; tests put their own.
    using FileChooser = std::function<QString(bool forBackup, const QString& proposed)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    QLabel* LabelBanco = nullptr;
    QLabel* LabelArquivo = nullptr;
    QLabel* LabelResultado = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    TSpeedButtonColor1* SpeedButtonBackup = nullptr;    // "Fazer Backup"
    TSpeedButtonColor1* SpeedButtonRestaurar = nullptr; // "Restaurar Backup"
    TSpeedButtonColor1* SpeedButtonSair = nullptr;      // "Sair"

private:
    void makeBackup();
    void restore();
    QString chooseWithDialog(bool forBackup, const QString& proposed);
    void setBusy(bool busy);
    void tell(const dbbackup::Result& result);
    void showLastRun();

    dbbackup::Target m_target;
    FileChooser m_chooseFile;
    QString m_lastFolder;
    // What the status lines said when the last backup or restore ended: a refusal before the
    // restore question no longer stands once another restore is asked.
    struct Status {
        QString file;
        QString result;
        int progress = 0;
    } m_lastRun;
};
