#include "clients/uAgenda.h"

#include "clients/uEditAgendamento.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"

#include <QAbstractTableModel>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

// The day grid as the table view shows it: "Hora" and one column per professional.
class AgendaGridModel : public QAbstractTableModel {
public:
    explicit AgendaGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    void setGrid(const agenda::DayGrid* grid)
    {
        beginResetModel();
        m_grid = grid;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_grid ? 0 : int(m_grid->hours.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_grid ? 0 : 1 + int(m_grid->columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!m_grid || !index.isValid() || role != Qt::DisplayRole)
            return {};
        const size_t row = size_t(index.row());
        if (index.column() == 0)
            return m_grid->hours[row].toString("HH:mm:ss");
        return m_grid->cells[row][size_t(index.column() - 1)].text;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (!m_grid || orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (section == 0)
            return QString("Hora");
        return m_grid->columns[size_t(section - 1)].title;
    }

private:
    const agenda::DayGrid* m_grid = nullptr;
};

namespace {

// Every cell drawn by the grid itself: odd rows (the first is 1) on the light 3-D colour,
// even rows white, black text 4 pixels in and 2 down, a white line on the right and bottom.
class AgendaCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const bool odd = (index.row() + 1) % 2 == 1;
        const QColor back = selected ? option.palette.color(QPalette::Highlight)
                                     : (odd ? QColor(0xE3, 0xE3, 0xE3) : QColor(Qt::white));
        const QColor fore = selected ? option.palette.color(QPalette::HighlightedText) : QColor(Qt::black);
        const QRect r = option.rect;
        p->save();
        p->fillRect(r, back);
        p->setPen(fore);
        p->setFont(option.font);
        p->drawText(r.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
        p->setPen(QPen(Qt::white, 1));
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }
};

QStringList hourEntries()
{
    QStringList out;
    for (int h = 0; h < 24; ++h)
        out << QString("%1").arg(h, 2, 10, QChar('0'));
    return out;
}

}  // namespace

TfrmAgenda::TfrmAgenda(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("frmAgenda");
    setCaption("AGENDAMENTOS");
    setWindowTitle("Agenda de Serviços");
    setRoundedWindow(false);
    setMinimumSize(1000, 600);

    auto* content = new QWidget(card());
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(20, 24, 20, 16);
    outer->setSpacing(16);

    auto* left = new QWidget(content);
    left->setObjectName("PanelLeft");
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(6);
    MonthCalendar1 = new QCalendarWidget(left);
    MonthCalendar1->setObjectName("MonthCalendar1");
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar1->setFixedSize(300, 220);
    leftLayout->addWidget(MonthCalendar1);
    leftLayout->addSpacing(8);
    leftLayout->addWidget(new QLabel("Horário Inicial", left));
    cbHoraIni = new QComboBox(left);
    cbHoraIni->setObjectName("cbHoraIni");
    cbHoraIni->addItems(hourEntries());
    leftLayout->addWidget(cbHoraIni);
    leftLayout->addWidget(new QLabel("Horário Final", left));
    cbHoraFim = new QComboBox(left);
    cbHoraFim->setObjectName("cbHoraFim");
    cbHoraFim->addItems(hourEntries());
    leftLayout->addWidget(cbHoraFim);
    leftLayout->addSpacing(8);
    btnGerar = NewColorButton("Gerar", "btnGerar", left, 140);
    leftLayout->addWidget(btnGerar, 0, Qt::AlignLeft);
    leftLayout->addStretch(1);
    outer->addWidget(left);

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    auto* bar = new QHBoxLayout;
    btnNovo = NewColorButton("Novo", "btnNovo", content, 140);
    btnExcluir = NewColorButton("Excluir", "btnExcluir", content, 140);
    bar->addWidget(btnNovo);
    bar->addStretch(1);
    bar->addWidget(btnExcluir);
    right->addLayout(bar);
    DBGrid1 = new QTableView(content);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setShowGrid(false);
    DBGrid1->setItemDelegate(new AgendaCellDelegate(DBGrid1));
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    m_model = new AgendaGridModel(this);
    DBGrid1->setModel(m_model);
    // Row height: the text "Wg" plus 20 pixels.
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().boundingRect("Wg").height() + 20);
    DBGrid1->viewport()->installEventFilter(this);
    right->addWidget(DBGrid1, 1);
    outer->addLayout(right, 1);
    addCardWidget(content);

    connect(btnGerar, &QAbstractButton::clicked, this, &TfrmAgenda::btnGerarClick);
    connect(btnNovo, &QAbstractButton::clicked, this, &TfrmAgenda::btnNovoClick);
    connect(btnExcluir, &QAbstractButton::clicked, this, &TfrmAgenda::btnExcluirClick);

    cbHoraIni->setCurrentIndex(agenda::kDefaultFirstHour);
    cbHoraFim->setCurrentIndex(agenda::kDefaultLastHour);
    try {
        const agenda::Hours h = agenda::ReadHours();
        cbHoraIni->setCurrentIndex(h.first);
        cbHoraFim->setCurrentIndex(h.last);
    } catch (const DatabaseError& e) {
        ShowPlatformWarning("Não foi possível ler os horários da agenda.\r\n" + ShortReason(e), this);
    }
    // A desktop without a window manager ignores the maximise request and would show the
    // agenda at its small natural size, so it is first given the whole screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    connect(MonthCalendar1, &QCalendarWidget::selectionChanged, this, &TfrmAgenda::CarregarGrade);
    CarregarGrade();
}

TfrmAgenda::~TfrmAgenda()
{
    DBGrid1->setModel(nullptr);
}

void TfrmAgenda::CarregarGrade()
{
    const int oldRow = selectedRow();
    const QString oldField = selectedField();
    agenda::DayGrid fresh;
    try {
        fresh = agenda::LoadDay(MonthCalendar1->selectedDate(), cbHoraIni->currentIndex(), cbHoraFim->currentIndex());
    } catch (const DatabaseError& e) {
        ShowPlatformWarning("Não foi possível ler a agenda.\r\n" + ShortReason(e), this);
        return;
    }
    m_grid = std::move(fresh);
    m_model->setGrid(&m_grid);
    sizeColumns();
    // The cursor stays on the same time and professional where they still are.
    int column = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (m_grid.fieldName(c) == oldField)
            column = c;
    m_field = column;
    if (m_model->rowCount() > 0)
        selectCell(std::clamp(oldRow, 0, m_model->rowCount() - 1), column);
}

void TfrmAgenda::sizeColumns()
{
    const QFontMetrics fm(DBGrid1->font());
    const int margin = DBGrid1->horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin) * 2;
    DBGrid1->setColumnWidth(0, std::max(fm.horizontalAdvance("00:00:00"), fm.horizontalAdvance("Hora")) + 24 + margin);
    // Each professional's column: twenty "W" plus 20 pixels, wider when the name needs it.
    const int width = 20 * fm.horizontalAdvance('W') + 20;
    for (int c = 1; c < m_model->columnCount(); ++c) {
        const int title = DBGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(
                              m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
                          margin + 8;
        DBGrid1->setColumnWidth(c, std::max(width, title));
    }
}

int TfrmAgenda::selectedRow() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString TfrmAgenda::selectedField() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    const int column = i.isValid() ? i.column() : m_field;
    return column < 0 ? QString() : m_grid.fieldName(column);
}

void TfrmAgenda::selectCell(int row, int gridColumn)
{
    m_field = gridColumn;
    if (row >= 0 && row < m_model->rowCount() && gridColumn >= 0 && gridColumn < m_model->columnCount())
        DBGrid1->setCurrentIndex(m_model->index(row, gridColumn));
}

void TfrmAgenda::btnGerarClick()
{
    try {
        agenda::SaveHours(cbHoraIni->currentIndex(), cbHoraFim->currentIndex());
    } catch (const DatabaseError& e) {
        ShowPlatformWarning("Não foi possível gravar os horários.\r\n" + ShortReason(e), this);
        return;
    }
    CarregarGrade();
}

void TfrmAgenda::btnNovoClick()
{
    if (TfrmEditAgendamento::ExecNova(AppDatabase(), 0, MonthCalendar1->selectedDate(), QTime(9, 0), this))
        CarregarGrade();
}

void TfrmAgenda::DBGrid1DblClick()
{
    const agenda::CellAction a = agenda::OpenCell(m_grid, selectedRow(), selectedField());
    bool reload = false;
    if (a.kind == agenda::CellAction::Kind::Edit) {
        bool removed = false;
        reload = TfrmEditAgendamento::ExecEditar(AppDatabase(), a.professionalId, a.appointmentId, this, &removed) ||
                 removed;
    } else if (a.kind == agenda::CellAction::Kind::New) {
        reload = TfrmEditAgendamento::ExecNova(AppDatabase(), a.professionalId, MonthCalendar1->selectedDate(), a.hour,
                                               this);
    }
    if (reload)
        CarregarGrade();
}

void TfrmAgenda::btnExcluirClick()
{
    const agenda::DeleteCheck c = agenda::CheckDelete(m_grid, selectedRow(), selectedField());
    if (c.nothing)
        return;
    if (!c.refusal.isEmpty()) {
        ShowPlatformMessage(c.refusal, this);
        return;
    }
    if (ShowMessageForm("ATENÇÃO", agenda::kAskDelete, "2", "1", this) != "S")
        return;
    try {
        agenda::DeleteAppointment(c.appointmentId);
    } catch (const DatabaseError& e) {
        ShowPlatformWarning("Não foi possível excluir o agendamento.\r\n" + ShortReason(e), this);
        return;
    }
    CarregarGrade();
}

bool TfrmAgenda::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // Also on a grid without rows: the column under the mouse is the selected field.
        const auto* m = static_cast<QMouseEvent*>(event);
        const int column = DBGrid1->columnAt(m->position().toPoint().x());
        if (column >= 0) {
            selectCell(DBGrid1->rowAt(m->position().toPoint().y()), column);
            DBGrid1DblClick();
        }
        return true;
    }
    return TThemedForm::eventFilter(watched, event);
}

void TfrmAgenda::resizeEvent(QResizeEvent* event)
{
    TThemedForm::resizeEvent(event);
    // The card's rounded shape is cut at the size it had; a maximised window grows after
    // it is shown.
    if (isVisible())
        applyLook();
}

void OpenfrmAgenda(QWidget* parent)
{
    TfrmAgenda f(parent);
    f.exec();
}
