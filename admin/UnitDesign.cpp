#include "admin/UnitDesign.h"

#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/ui/Pictures.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiColors.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kPictureSide = 100;
constexpr int kFrameSide = 110;
constexpr int kPictureLeft[3] = {10, 138, 262};

struct RowDef {
    AppearanceRow row;
    const char* caption;
    const char* names[3];
    const char* frame;
};

const RowDef kRows[kAppearanceRows] = {
    {AppearanceRow::LoginPicture, "Selecione o visual da tela de login", {"Image5", "Image6", "Image9"}, "Bevel2"},
    {AppearanceRow::ColourScheme, "Selecione o visual das telas", {"Image2", "Image3", "Image4"}, "Bevel3"},
    {AppearanceRow::CornerPicture, "Selecione o ícone principal do sistema", {"ImageMulher", "ImageHomem", "Image8"},
     "Bevel4"},
};

// A small picture of a themed window in a colour scheme: title band, body, card, button.
QPixmap SchemePreview(int scheme)
{
    SalonSession look;
    ApplyColourScheme(look, scheme);
    QPixmap p(kPictureSide, kPictureSide);
    p.fill(ToQColor(SchemeColor(look.CorForm)));
    QPainter painter(&p);
    painter.fillRect(0, 0, kPictureSide, 20, ToQColor(SchemeColor(look.CorFormTop)));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(SchemeColor(look.CorCard)));
    painter.drawRoundedRect(QRectF(10, 28, 80, 64), 6, 6);
    painter.setBrush(ToQColor(SchemeColor(look.CorBotao1)));
    painter.drawRoundedRect(QRectF(50, 72, 34, 14), 4, 4);
    painter.setBrush(ToQColor(SchemeColor(look.CorBotao2)));
    painter.drawRoundedRect(QRectF(16, 72, 28, 14), 4, 4);
    return p;
}

QPixmap RowPicture(AppearanceRow row, int value)
{
    if (row == AppearanceRow::ColourScheme)
        return SchemePreview(value);
    const QPixmap p =
        LoadPicture(row == AppearanceRow::LoginPicture ? LoginPictureResource(value) : WindowPictureResource(value));
    if (p.isNull())
        return p;
    return p.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

TFormDesign::TFormDesign(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormDesign");
    setCaption("DESIGN DO SISTEMA");
    setFormSize(612, 573);
    QWidget* c = card();

    for (int r = 0; r < kAppearanceRows; ++r) {
        const RowDef& def = kRows[r];
        auto* caption = new QLabel(QString::fromUtf8(def.caption), c);
        caption->setFont(ArialFont(14, true));
        caption->setGeometry(90, 8 + r * 148, 400, 20); // clear of the corner picture
        auto* strip = new QWidget(c);
        strip->setObjectName(QString("PanelRow%1").arg(r + 1));
        strip->setAttribute(Qt::WA_TranslucentBackground);
        strip->setGeometry(10, 30 + r * 148, 380, kFrameSide + 4);
        auto* frame = new QFrame(strip);
        frame->setObjectName(def.frame);
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(2);
        frame->setGeometry(0, 0, kFrameSide, kFrameSide);
        m_frames[r] = frame;
        for (int v = 0; v < 3; ++v) {
            auto* pic = new QLabel(strip);
            pic->setObjectName(def.names[v]);
            pic->setGeometry(kPictureLeft[v], 5, kPictureSide, kPictureSide);
            pic->setAlignment(Qt::AlignCenter);
            pic->setCursor(Qt::PointingHandCursor);
            pic->setPixmap(RowPicture(def.row, v));
            pic->installEventFilter(this);
            m_pictures[r][v] = pic;
        }
    }

    SpeedButtonColor1 = new TSpeedButtonColor1("Confirme", c);
    SpeedButtonColor1->setObjectName("SpeedButtonColor1");
    SpeedButtonColor1->setGeometry(410, 396, 130, 44);
    connect(SpeedButtonColor1, &QAbstractButton::clicked, this, &TFormDesign::confirme);

    try {
        m_editor.open();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o visual do sistema:\r\n" + e.text(), "1", "1", this);
        SpeedButtonColor1->setEnabled(false);
    }
    for (const RowDef& def : kRows) {
        QFrame* f = m_frames[static_cast<int>(def.row)];
        f->move(FrameLeftWhenOpened(m_editor.isOpen() ? m_editor.value(def.row) : 0), 0);
    }
    // The corner picture is in place from the start.
    applyLook();
}

TFormDesign::~TFormDesign()
{
    if (m_editor.isOpen())
        m_editor.discard();
}

QLabel* TFormDesign::picture(AppearanceRow row, int value) const
{
    return m_pictures[static_cast<int>(row)][value];
}

QFrame* TFormDesign::frame(AppearanceRow row) const
{
    return m_frames[static_cast<int>(row)];
}

int TFormDesign::chosen(AppearanceRow row) const
{
    return m_editor.isOpen() ? m_editor.value(row) : 0;
}

void TFormDesign::choose(AppearanceRow row, int value)
{
    if (!m_editor.isOpen())
        return;
    m_editor.choose(row, value);
    frame(row)->move(FrameLeftWhenClicked(value), 0);
}

void TFormDesign::confirme()
{
    if (!m_editor.isOpen())
        return;
    const QString error = m_editor.confirm(Session());
    if (!error.isEmpty()) {
        ShowMessageForm("ATENÇÃO", error, "1", "1", this);
        return;
    }
    applyLook();
}

void TFormDesign::done(int result)
{
    if (m_editor.isOpen())
        m_editor.discard();
    TThemedForm::done(result);
}

bool TFormDesign::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int r = 0; r < kAppearanceRows; ++r)
            for (int v = 0; v < 3; ++v)
                if (watched == m_pictures[r][v]) {
                    choose(static_cast<AppearanceRow>(r), v);
                    return true;
                }
    }
    return TThemedForm::eventFilter(watched, event);
}
