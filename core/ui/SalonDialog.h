#pragma once
#include <QDialog>

// The base of every window of the program (TThemedForm derives from it too). It decides in
// one place what Escape does: the toolkit closes every dialog on Escape, but most of the
// salon's windows have no cancel key, and one stray key must not close the counter sale
// (for a counter-only user that ends the program). A window whose description gives it a
// cancel key calls setCancelKey(true) in its constructor; Escape then rejects it as usual.
class TSalonDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSalonDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setCancelKey(bool enabled) { m_cancelKey = enabled; }
    bool hasCancelKey() const { return m_cancelKey; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_cancelKey = false;
};
