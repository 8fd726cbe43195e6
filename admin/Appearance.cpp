#include "admin/Appearance.h"

#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"

QString AppearanceColumn(AppearanceRow row)
{
    switch (row) {
    case AppearanceRow::LoginPicture:
        return QStringLiteral("SCL3");
    case AppearanceRow::ColourScheme:
        return QStringLiteral("SCL1");
    case AppearanceRow::CornerPicture:
        break;
    }
    return QStringLiteral("SCL2");
}

int FrameLeftWhenOpened(int value)
{
    if (value == 1)
        return 133;
    if (value == 2)
        return 257;
    return 0;
}

int FrameLeftWhenClicked(int value)
{
    return value == 0 ? 5 : FrameLeftWhenOpened(value);
}

AppearanceEditor::AppearanceEditor() : m_tab(QStringLiteral("EMPRESA")) {}

void AppearanceEditor::open()
{
    // The shared company query is left closed while this window holds the row.
    if (LOGON)
        LOGON->Query(QStringLiteral("Empresa")).finish();
    m_tab.open();
    if (m_tab.isEmpty())
        m_tab.insert();
    else
        m_tab.edit();
}

int AppearanceEditor::value(AppearanceRow row) const
{
    return m_tab.field(AppearanceColumn(row)).toInt();
}

void AppearanceEditor::choose(AppearanceRow row, int value)
{
    m_tab.setField(AppearanceColumn(row), value);
}

QString AppearanceEditor::confirm(SalonSession& s)
{
    try {
        m_tab.post();
    } catch (const DatabaseError& e) {
        return QStringLiteral("Não foi possível gravar o visual do sistema:\r\n") + e.text();
    }
    int scl1 = 0, scl2 = 0, scl3 = 0;
    try {
        QSqlQuery& q = LOGON->RunNamedQuery(QStringLiteral("empresa"), QStringLiteral("select * from empresa"),
                                            QStringLiteral("open"));
        if (q.isValid()) {
            scl1 = q.value(QStringLiteral("SCL1")).toInt();
            scl2 = q.value(QStringLiteral("SCL2")).toInt();
            scl3 = q.value(QStringLiteral("SCL3")).toInt();
        }
        q.finish();
        m_tab.edit();
    } catch (const DatabaseError& e) {
        return QStringLiteral("O visual foi gravado, mas não foi possível relê-lo:\r\n") + e.text();
    }
    ApplyAppearance(s, scl1, scl2, scl3);
    return {};
}

void AppearanceEditor::discard()
{
    m_tab.cancel();
    m_tab.close();
}
