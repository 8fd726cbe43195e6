#include "core/report/CupsPaper.h"

#include <QList>
#include <QPrinterInfo>
#include <QSize>
#include <cups/cups.h>

#include <cstdlib>

namespace {
// The paper of one name as the print system spells it: a PWG name ("iso_a4_210x297mm"), an
// older IPP name ("na-letter") or a driver's page name ("A4", "Letter", "Custom.80x200mm").
const pwg_media_t* mediaSpelled(const QByteArray& name)
{
    const pwg_media_t* m = pwgMediaForPWG(name.constData());
    if (!m)
        m = pwgMediaForLegacy(name.constData());
    if (!m)
        m = pwgMediaForPPD(name.constData());
    return m;
}

// The print system matches a paper's name in any case ("a4", "LETTER", "legal" are A4, Letter
// and Legal): PWG and IPP names are its lower-case spelling, a driver's page name is found by
// its standard key.
const pwg_media_t* mediaNamed(const QByteArray& name)
{
    if (const pwg_media_t* m = mediaSpelled(name))
        return m;
    if (const pwg_media_t* m = mediaSpelled(name.toLower()))
        return m;
    const QString wanted = QString::fromUtf8(name);
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QString key = QPageSize::key(QPageSize::PageSizeId(id));
        if (!key.isEmpty() && key.compare(wanted, Qt::CaseInsensitive) == 0)
            return mediaSpelled(key.toUtf8());
    }
    return nullptr;
}

// The paper of one name, in any case; invalid when the name is no paper's (a tray, a type).
QPageSize paperNamed(const QByteArray& name)
{
    const QByteArray n = name.trimmed();
    const pwg_media_t* m = n.isEmpty() ? nullptr : mediaNamed(n);
    if (!m || m->width <= 0 || m->length <= 0)
        return {};
    return QPageSize(QSizeF(m->width / 100.0, m->length / 100.0), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
}

// The papers a queue prints on as the print system lists them ("media-supported"): each page
// of its driver, and the least and the greatest custom page where the driver takes custom
// pages. Sizes in hundredths of a millimetre, as the print system measures them.
struct QueuePapers {
    bool listed = false;  // false: the print system lists none (a queue without a driver)
    QList<QSize> sizes;
    QSize customMin, customMax;  // empty when the driver takes no custom page
};

QueuePapers papersListed(ipp_attribute_t* supported)
{
    QueuePapers papers;
    for (int i = 0; supported && i < ippGetCount(supported); ++i) {
        const char* name = ippGetString(supported, i, nullptr);
        const pwg_media_t* m = name ? pwgMediaForPWG(name) : nullptr;
        if (!m)
            continue;
        papers.listed = true;
        const QSize size(m->width, m->length);
        if (qstrncmp(name, "custom_min_", 11) == 0)
            papers.customMin = size;
        else if (qstrncmp(name, "custom_max_", 11) == 0)
            papers.customMax = size;
        else
            papers.sizes << size;
    }
    return papers;
}

// The queue prints on that paper (to the millimetre); any paper when the print system lists none.
bool queueTakes(const QueuePapers& papers, const QPageSize& paper)
{
    if (!papers.listed)
        return true;
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    const int width = qRound(mm.width() * 100), length = qRound(mm.height() * 100);
    constexpr int kMm = 100;
    for (const QSize& s : papers.sizes)
        if (std::abs(s.width() - width) <= kMm && std::abs(s.height() - length) <= kMm)
            return true;
    return !papers.customMax.isEmpty() && width >= papers.customMin.width() - kMm &&
           width <= papers.customMax.width() + kMm && length >= papers.customMin.height() - kMm &&
           length <= papers.customMax.height() + kMm;
}

// The user's own choice for the queue (their lpoptions, which `lp` adds to its jobs) as the
// print system's filters take it when they set the driver's page: a PageSize given is the
// page, the media beside it not read for the size, and where the queue cannot print it the
// queue's own page stays; without one, the media option's papers in turn ("A4,Tray1": a tray
// or a type is no paper), the last the queue can print counting. Invalid when no choice the
// queue can print was made.
QPageSize usersPaper(const cups_dest_t* dest, const QueuePapers& papers)
{
    const auto option = [dest](const char* name) {
        return QByteArray(cupsGetOption(name, dest->num_options, dest->options)).trimmed();
    };
    if (const QByteArray pageSize = option("PageSize"); !pageSize.isEmpty()) {
        const QPageSize paper = paperNamed(pageSize);
        return paper.isValid() && queueTakes(papers, paper) ? paper : QPageSize();
    }
    QPageSize chosen;
    for (const QByteArray& name : option("media").split(','))
        if (const QPageSize paper = paperNamed(name); paper.isValid() && queueTakes(papers, paper))
            chosen = paper;
    return chosen;
}
}  // namespace

// The user's choice where the queue can print it, else the queue's default ("media-default",
// from the driver's default page), else the driver's default page as the toolkit reads it. (cupsGetDestMediaDefault is not asked: for a
// destination without a media option of its own it answers Letter, whatever the queue holds.)
QPageSize CupsQueuePaper(const QString& printer)
{
    QPageSize paper;
    const QByteArray name = printer.toUtf8();
    if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr)) {
        cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
        paper = usersPaper(dest, papersListed(info ? cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media")
                                                   : nullptr));
        if (!paper.isValid() && info)
            if (ipp_attribute_t* media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media"))
                paper = paperNamed(ippGetString(media, 0, nullptr));
        if (info)
            cupsFreeDestInfo(info);
        cupsFreeDests(1, dest);
    }
    if (!paper.isValid()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (!info.isNull())
            paper = info.defaultPageSize();
    }
    return paper;
}
