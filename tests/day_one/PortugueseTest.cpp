// The program speaks Portuguese on a machine set to another language: a copy of this test
// binary runs under LANG=C and opens the calendar, a file dialog and a message box.
#include "core/ui/Portuguese.h"
#include "core/ui/UnitCalender.h"
#include "support/ChildProcesses.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

QString shown(QString text)
{
    return text.remove('&');
}

} // namespace

TEST(Portuguese, DISABLED_ChildOnAnEnglishMachine)
{
    ASSERT_EQ(qgetenv("LC_ALL"), "C") << "the copy was meant to run under LANG=C";
    // The machine's own settings are back for the C library and later programs, while the
    // toolkit read Portuguese: its file dialogs' dates and sizes follow it.
    EXPECT_EQ(QLocale::system().name(), "pt_BR");
    EXPECT_EQ(QLocale::system().toString(QDateTime(QDate(2026, 12, 13), QTime(7, 5)), QLocale::ShortFormat),
              "13/12/2026 07:05");

    // The calendar of F3.
    TFormCalender calendar;
    calendar.MonthCalendar1->setSelectedDate(QDate(2026, 12, 12));
    EXPECT_EQ(calendar.LabelMes->text(), "Dezembro, 2026");
    auto* grid = calendar.MonthCalendar1->findChild<QTableView*>();
    ASSERT_TRUE(grid);
    auto* header = dynamic_cast<CalendarHeaderDelegate*>(grid->itemDelegate());
    ASSERT_TRUE(header);
    QStringList days;
    for (int c = 0; c < 7; ++c)
        days << header->displayedText(grid->model()->index(0, c));
    EXPECT_EQ(days, QStringList({"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"}));

    // The toolkit's own file dialog.
    QFileDialog files(nullptr, "Salvar");
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(shown(files.labelText(QFileDialog::Reject)), "Cancelar");
    EXPECT_EQ(shown(files.labelText(QFileDialog::FileType)), "Arquivos do tipo:");
    EXPECT_EQ(shown(files.labelText(QFileDialog::Accept)), "Salvar");

    // A message box's buttons.
    QMessageBox box(QMessageBox::Question, "ATENÇÃO", "Confirma?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(shown(box.button(QMessageBox::Yes)->text()), "Sim");
    EXPECT_EQ(shown(box.button(QMessageBox::No)->text()), "Não");
    EXPECT_EQ(shown(box.button(QMessageBox::Cancel)->text()), "Cancelar");

    // Dates and numbers of the toolkit.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), "1.234,50");
}

TEST(Portuguese, EverythingSpeaksPortugueseOnAnEnglishMachine)
{
    const QProcessEnvironment env =
        childproc::ChildEnvironment({{"LANG", "C"}, {"LC_ALL", "C"}, {"LANGUAGE", ""}});
    auto child = childproc::StartTestChild("Portuguese.DISABLED_ChildOnAnEnglishMachine", env);
    ASSERT_TRUE(childproc::FinishChild(*child, 60000));
    const QString output = QString::fromUtf8(child->readAll());
    EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
