/*
 * Keeps the page within the listing: relist stores the new names before setPage, whose clamp
 * counts pages from them and always finds at least one.
 */
#include "browser/BrowserModel.h"

#include <algorithm>

void BrowserModel::setNames(QList<QByteArray> names)
{
    m_names = std::move(names);
    m_page = 1;
}

void BrowserModel::relist(QList<QByteArray> names)
{
    m_names = std::move(names);
    setPage(m_page);
}

void BrowserModel::setPage(int page)
{
    m_page = std::clamp(page, 1, pageCount());
}

QByteArray BrowserModel::selectedName() const
{
    if (m_selectedBox < 0 || m_selectedBox >= kBoxesPerPage)
        return {};
    return boxName(m_selectedBox);
}
