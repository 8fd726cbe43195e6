#pragma once
#include "core/text/Colors.h"
#include "core/ui/SalonDialog.h"
#include "core/ui/TransparentPanel.h"

#include <QLabel>

class QAbstractButton;
class QLayout;
class QLineEdit;
class QVBoxLayout;

// The base of every data-entry window: a borderless dialog with
//   - the title band ("PanelTop", 57 pixels high) carrying the caption ("LabelCaption",
//     21-pixel bold Arial, white) and at its right a flat close button
//     ("SpeedButtonClose", 71 pixels wide) that closes the window without saving (reject);
//   - the body ("PanelBody") below it, with a 30-pixel border around
//   - the card ("PanelCard"), where the window puts its fields and buttons;
//   - the salon's corner picture ("ImagePicture") on a 105 x 105 transparent panel
//     ("PanelPicture") at the top left, over the title band.
//
// Colours are preset to the second colour scheme and taken again from the session's colour
// texts (Session().CorFormTop ... CorBotaoFont, read with TextToColor) every time the
// window is shown: CorFormTop the title band, CorForm the body, CorCard the card and the
// widgets passed to useCardColour(), and every TSpeedButtonColor1 of the window gets
// BackColor CorBotao1, BackColorDown CorBotao2, BackColorHot CorBotao3, TextColor
// CorBotaoFont. A colour text that gives no colour leaves that colour unchanged; when the
// session has no colour texts at all (no main window yet) the preset colours stay and no
// picture is shown. Then the card, and unless setRoundedWindow(false) the window, get
// rounded corners (RoundCorners 25) at their size at that moment.
//
// Escape does nothing unless the window has a cancel key (TSalonDialog::setCancelKey).
//
// Typical window:
//     class TFormGrupo : public TThemedForm {
//     public:
//         TFormGrupo(QWidget* parent = nullptr) : TThemedForm(parent) {
//             setObjectName("FormGrupo");
//             setCaption("CADASTRO DE GRUPOS");
//             setFormSize(600, 400);
//             auto* content = new QWidget;   // or a .ui form: ui.setupUi(content)
//             ...
//             addCardWidget(content);
//             enableEnterAsTab();
//             installUpperCaseFilter(editNome);
//             installAmountFilter(editValor);
//         }
//     };
// and it is opened as usual: TFormGrupo f(parent); f.exec();
class TThemedForm : public TSalonDialog {
    Q_OBJECT
public:
    // The second colour scheme's title band, body and card: the colours a window has
    // before the look is applied.
    static constexpr TColor kPresetTop = 0x00271811;
    static constexpr TColor kPresetBody = 0x006B513D;
    static constexpr TColor kPresetCard = 0x00FCFAF8;

    explicit TThemedForm(QWidget* parent = nullptr);

    // The title band's caption, shown as given (windows pass their upper-case title); it
    // is also the window title.
    void setCaption(const QString& caption);
    QString caption() const;

    // Fixed outer size of the window.
    void setFormSize(int width, int height);
    // Fixed outer size such that the card gets this size (adds the title band and the
    // body's border).
    void setCardSize(int width, int height);

    QWidget* titleBand() const { return m_top; }
    QLabel* captionLabel() const { return m_caption; }
    QAbstractButton* closeButton() const { return m_close; }
    QWidget* body() const { return m_body; }
    QWidget* card() const { return m_card; }
    TTransparentPanel* picturePanel() const { return m_picturePanel; }
    QLabel* picture() const { return m_picture; }

    // Puts a widget / layout into the card's vertical layout (created on first use; margins
    // 0). Widgets may also be placed on card() by hand with fixed geometry instead.
    void addCardWidget(QWidget* widget, int stretch = 0);
    void addCardLayout(QLayout* layout, int stretch = 0);
    QVBoxLayout* cardLayout();

    // Inner panels and memos on the card painted with CorCard too.
    void useCardColour(QWidget* widget);

    void setCloseButtonVisible(bool visible);
    // Whether the window itself gets rounded corners (default true; the card always does).
    void setRoundedWindow(bool rounded);
    bool roundedWindow() const { return m_roundedWindow; }

    // Keyboard conventions (see InputFilters.h).
    void enableEnterAsTab();
    static void installAmountFilter(QLineEdit* edit);
    static void installUpperCaseFilter(QLineEdit* edit);

    // Applies the look now from the session (done on every show; a window that needs the
    // look at creation calls it itself).
    void applyLook();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitCaption();

    QWidget* m_top = nullptr;
    QLabel* m_caption = nullptr;
    QAbstractButton* m_close = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_card = nullptr;
    TTransparentPanel* m_picturePanel = nullptr;
    QLabel* m_picture = nullptr;
    QList<QWidget*> m_cardColoured;
    bool m_roundedWindow = true;
};
