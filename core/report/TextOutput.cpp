#include "core/report/TextOutput.h"

namespace {
TextOutputCapture*& currentTextCapture()
{
    static TextOutputCapture* c = nullptr;
    return c;
}
}  // namespace

TextOutputTarget ResolveTextOutput(const QString& outputName)
{
    const QString t = outputName.trimmed();
    if (t == QStringLiteral("Visualizar"))
        return {TextOutputKind::Viewer, {}};
    if (t == QStringLiteral("Nao Imprimir"))
        return {TextOutputKind::Nothing, {}};
    return {TextOutputKind::Printer, t};
}

TextOutputCapture::TextOutputCapture() : m_previous(currentTextCapture())
{
    currentTextCapture() = this;
}

TextOutputCapture::~TextOutputCapture()
{
    currentTextCapture() = m_previous;
}

TextOutputCapture* TextOutputCapture::current()
{
    return currentTextCapture();
}
