#pragma once

#include <QString>
#include <QTextDocument>

// What a tooltip shows of its text: text that Qt takes for rich text is
// drawn as such, any other text as it is.
inline QString shownToolTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}
