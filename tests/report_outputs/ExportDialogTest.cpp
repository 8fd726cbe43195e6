// The preview's export dialog writes the format of the extension typed.
#include "support/ModalDriver.h"

#include "core/report/ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using report::ExportFormat;

namespace {

TEST(ExportDialog, TheTypedExtensionDecidesTheFormat)
{
    const QStringList f = report::ExportFilters();
    struct Case { QString typed; QString filter; QString path; ExportFormat format; };
    const std::vector<Case> cases = {
        {"/t/nome.xlsx", f[0], "/t/nome.xlsx", ExportFormat::Xlsx},
        {"/t/nome.TXT", f[0], "/t/nome.TXT", ExportFormat::Text},
        {"/t/nome.rtf", f[3], "/t/nome.rtf", ExportFormat::Rtf},
        {"/t/nome.pdf", f[1], "/t/nome.pdf", ExportFormat::Pdf},
        {"/t/nome", f[3], "/t/nome.xlsx", ExportFormat::Xlsx},
        {"/t/nome", f[0], "/t/nome.pdf", ExportFormat::Pdf},
        {"/t/caixa.03", f[1], "/t/caixa.03.txt", ExportFormat::Text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ExportFormat format = ExportFormat::Pdf;
        EXPECT_EQ(report::ExportFileName(c.typed, c.filter, &format), c.path);
        EXPECT_EQ(format, c.format);
    }
}

TEST(ExportDialog, TheFilterFollowsTheTypedExtension)
{
    QTemporaryDir dir;
    QString filterSeen;
    testmodal::WhenModal<QFileDialog>([&](QFileDialog* dlg) {
        dlg->setDirectory(dir.path());
        auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, "nome.xlsx");
        filterSeen = dlg->selectedNameFilter();
        QTest::keyClick(name, Qt::Key_Return);
    });
    ExportFormat format = ExportFormat::Pdf;
    const QString path = report::ChooseExportFile(nullptr, &format);
    EXPECT_EQ(filterSeen, "Planilha Excel (*.xlsx)");
    EXPECT_EQ(path, QDir(dir.path()).filePath("nome.xlsx"));
    EXPECT_EQ(format, ExportFormat::Xlsx);
}

// The toolkit's file dialog speaks Portuguese whatever the machine's language: its labels,
// the kind of each entry and the dates of its detail view.
TEST(ExportDialog, TheFileDialogSpeaksPortuguese)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("caixa");
    QFile file(dir.filePath("vendas.pdf"));  // shown under the first filter
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QStringList labels, kinds, dates, expectedDates;
    testmodal::WhenModal<QFileDialog>([&](QFileDialog* dlg) {
        dlg->setDirectory(dir.path());
        auto* model = dlg->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex root = model->index(dir.path());
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 2; }, 5000));
        for (int r = 0; r < model->rowCount(root); ++r) {
            kinds << model->index(r, 2, root).data().toString();
            dates << model->index(r, 3, root).data().toString();
            expectedDates << QLocale(QLocale::Portuguese, QLocale::Brazil)
                                 .toString(model->lastModified(model->index(r, 0, root)), QLocale::ShortFormat);
        }
        for (QLabel* l : dlg->findChildren<QLabel*>())
            labels << l->text();
        dlg->reject();
    });
    ExportFormat format = ExportFormat::Pdf;
    report::ChooseExportFile(nullptr, &format);
    EXPECT_TRUE(kinds.contains("Pasta")) << kinds.join(" | ").toStdString();
    EXPECT_FALSE(kinds.contains("Folder"));
    EXPECT_EQ(dates, expectedDates);
    for (const QString& d : dates)
        EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(d).hasMatch()) << d.toStdString();
    EXPECT_TRUE(labels.contains("Procurar em:")) << labels.join(" | ").toStdString();
    EXPECT_TRUE(labels.contains("Arquivos do tipo:"));
}

}  // namespace
