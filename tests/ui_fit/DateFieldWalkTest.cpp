#include "WindowTable.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using DateFields = fit::WindowsFixture;

// Every masked field of every window (the dates of "Contas a Pagar" among them): emptied,
// clicked at its right end and typed into, it holds the whole date typed.
TEST_F(DateFields, EveryMaskedFieldTakesTheWholeDateTypedAfterAClickAtItsRight)
{
    int fields = 0;
    fit::ForEachWindow([&](const fit::WindowCase& c, QWidget* w, ScopedMessageAnswerer&) {
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            if (e->inputMask().isEmpty())
                continue;
            ++fields;
            SCOPED_TRACE(std::string(c.name) + "." + e->objectName().toStdString());
            e->setEnabled(true);
            e->setReadOnly(false);
            e->clear();
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
            QTest::keyClicks(e, "100326");
            EXPECT_EQ(e->text().toStdString(), "10/03/26");
            QApplication::processEvents();
        }
    });
    EXPECT_GT(fields, 20) << "the walk found the date fields";
}

} // namespace
