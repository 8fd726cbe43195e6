#pragma once
#include <QString>
#include <array>

class Dataset;
struct SalonSession;

// The company row's identity fields, in the order the company window walks them.
struct CompanyField {
    const char* column; // EMPRESA column
    const char* label;  // caption beside the field
    int width;          // characters the column holds
};
inline constexpr int kCompanyFieldCount = 7;
const std::array<CompanyField, kCompanyFieldCount>& CompanyFields();

using CompanyValues = std::array<QString, kCompanyFieldCount>;

// The company window's work on the tables module's company dataset, held in edit while the
// window is open.
class CompanyEditor {
public:
    // The tables module's TabEmpresa unless another dataset of EMPRESA is given.
    explicit CompanyEditor(Dataset* companyTable = nullptr);

    // Opens the dataset and edits the company row (a new row when the table is empty).
    // Throws DatabaseError.
    void open();
    CompanyValues values() const;

    // Writes the values; once written the session's company identity (printed on receipts
    // and reports) takes them. Empty on success; otherwise the message to show, and the
    // session keeps the identity it had.
    QString save(const CompanyValues& values, SalonSession& session);

    // Closes the dataset, dropping what was not saved.
    void close();

private:
    Dataset* m_tab;
};
