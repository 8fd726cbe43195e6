/*
 * A modal text viewer built on the themed form: the title band gets a printer list and print and
 * save buttons, and the card holds one read-only, unwrapped monospace text area. setText strips
 * printer codes line by line before display, and print and save both work from the displayed text,
 * so neither ever carries those codes. Failures of either are shown as platform warnings, not
 * thrown to the caller. Placement and the rounded text mask are redone on every show event.
 */
#include "core/ui/UnitVisao.h"

#include "core/report/RichCupom.h"
#include "core/report/TextViewer.h"
#include "core/ui/WindowShape.h"
#include "core/ui/uMensagem.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

namespace {
constexpr int kBelowPicture = 18;

// Builds a flat title-band button with a fixed 57-pixel height, white bold text, and a translucent
// light or dark wash on hover and press instead of a frame.
QToolButton* titleButton(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setFixedHeight(57);
    b->setMinimumWidth(80);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet("QToolButton { border: none; background: transparent; color: white;"
                     " font: bold 14px 'Arial'; }"
                     "QToolButton:hover { background: rgba(255, 255, 255, 40); }"
                     "QToolButton:pressed { background: rgba(0, 0, 0, 40); }");
    return b;
}
}  // namespace

TFormVisao::TFormVisao(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormVisao");
    setCaption("Visualizador Relatório ");
    setWindowTitle("Visualizador Morlest");
    setFormSize(1059, 687);
    // A preview of a receipt or cash report: Escape closes it, as the report previews do.
    setCancelKey(true);

    // Title band, from the left: printers, print, save; the close button stays at the right.
    auto* band = qobject_cast<QHBoxLayout*>(titleBand()->layout());
    m_printers = new QComboBox(titleBand());
    m_printers->setObjectName("ComboBoxPrinters");
    m_printers->setMinimumWidth(260);
    m_printers->addItems(InstalledPrinterNames());
    // With no printers the list stays empty and its index stays -1, which print turns into an
    // error message.
    if (m_printers->count() > 0)
        m_printers->setCurrentIndex(0);
    auto* printButton = titleButton(titleBand(), "SpeedButtonPrint", "Imprimir", "Imprimir o texto");
    auto* saveButton = titleButton(titleBand(), "SpeedButtonSave", "Salvar", "Salvar o texto");
    band->insertSpacing(0, 115);  // room for the corner picture
    // Indexes 1 to 3 follow the spacing inserted at 0, so the new widgets sit to the left of
    // whatever the band already held, the close button included.
    band->insertWidget(1, m_printers);
    band->insertWidget(2, printButton);
    band->insertWidget(3, saveButton);
    connect(printButton, &QToolButton::clicked, this, &TFormVisao::print);
    connect(saveButton, &QToolButton::clicked, this, &TFormVisao::save);

    m_text = new QPlainTextEdit(card());
    m_text->setObjectName("RichEdit1");
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setFont(RichCupom::MonospaceFont(ViewerFontSize()));
    addCardWidget(m_text, 1);
    // The first line starts below the corner picture.
    cardLayout()->setContentsMargins(0, kBelowPicture, 0, 0);
    useCardColour(m_text);
}

void TFormVisao::setText(const QString& text)
{
    // The pitch codes at the head of reports steer the printer; on screen they would be boxes.
    QStringList lines = text.split('\n');
    for (QString& l : lines)
        l = WithoutPrinterCodes(l);
    m_text->setPlainText(lines.join('\n'));
}

QString TFormVisao::text() const
{
    return m_text->toPlainText();
}

int TFormVisao::fontSize() const
{
    return m_text->font().pointSize();
}

void TFormVisao::print()
{
    try {
        // An empty printer list gives index -1; it is raised as a PrintError so it reaches the
        // same warning as a failed print.
        if (m_printers->currentIndex() < 0)
            throw PrintError("Nenhuma impressora está instalada neste computador.");
        // The displayed text is split back into lines and printed in the viewer's own font, so its
        // fixed-width columns stay aligned on paper.
        PrintTextLines(text().split('\n'), m_text->font(), m_printers->currentText(), "Visualizador Morlest",
                       m_documentName);
    } catch (const PrintError& e) {
        ShowPlatformWarning(e.text(), this);
    }
}

bool TFormVisao::saveTo(const QString& chosenName)
{
    QString error;
    // ViewerSaveName turns the chosen name into the final file name before writing; the failure
    // text comes back through the out parameter.
    if (!SaveTextAsRtf(text(), fontSize(), ViewerSaveName(chosenName), &error)) {
        ShowPlatformWarning(error, this);
        return false;
    }
    return true;
}

void TFormVisao::save()
{
    const QString name =
        QFileDialog::getSaveFileName(this, "Salvar", QString(), "Arquivo Word (*.Doc *.DOC *.doc)");
    // An empty name means the dialog was cancelled; saveTo's result is not needed because it
    // already warns on failure.
    if (!name.isEmpty())
        saveTo(name);
}

void TFormVisao::showEvent(QShowEvent* event)
{
    TThemedForm::showEvent(event);
    // Centred on the main window (or the screen when opened without one), and kept whole
    // on the screen.
    QScreen* screen = parentWidget() ? parentWidget()->window()->screen() : this->screen();
    // Without a screen the area is an invalid rectangle, and the clamping below is skipped, so the
    // window is only centred.
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QPoint centre = parentWidget() ? parentWidget()->window()->frameGeometry().center() : area.center();
    // Example: a 1059x687 window has rect().center() (529, 343); centred on (960, 540) its
    // top-left becomes (431, 197).
    QRect placed(centre - rect().center(), size());
    if (area.isValid()) {
        // The max keeps clamp's range valid when the window is wider than the area, pinning it to
        // the area's left edge instead of passing an inverted range.
        placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() - width() + 1)));
        placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() - height() + 1)));
    }
    move(placed.topLeft());
    // Redone on each show because the mask is fixed to the text area's size at the moment it is
    // set.
    RoundCorners(m_text, 25);
}
