#pragma once
#include "admin/Appearance.h"
#include "core/ui/ThemedForm.h"

#include <array>

class QFrame;
class QLabel;
class TSpeedButtonColor1;

// "DESIGN DO SISTEMA": three rows of three pictures to choose the login picture, the
// colour scheme of the windows and the corner picture. "Confirme" saves the choice and
// applies the scheme and the corner picture at once, to this window and to every window
// opened afterwards.
class TFormDesign : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormDesign(QWidget* parent = nullptr);
    ~TFormDesign() override;

    // The pictures of a row (values 0, 1, 2) and the frame that marks the chosen one.
    QLabel* picture(AppearanceRow row, int value) const;
    QFrame* frame(AppearanceRow row) const;
    // The value a row holds now (stored, or chosen and not yet confirmed).
    int chosen(AppearanceRow row) const;

    // Clicks on a picture and "Confirme", as the mouse does them.
    void choose(AppearanceRow row, int value);
    void confirme();

    TSpeedButtonColor1* SpeedButtonColor1 = nullptr; // "Confirme"

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppearanceEditor m_editor;
    std::array<std::array<QLabel*, 3>, kAppearanceRows> m_pictures{};
    std::array<QFrame*, kAppearanceRows> m_frames{};
};
