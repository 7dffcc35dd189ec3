#pragma once
#include "browser/FolderListing.h"
#include "platform/Color.h"

#include <QByteArray>
#include <QList>

#include <array>

// What the browser shows, apart from its window: the acceptable pictures of the current folder in
// listing order (their names' bytes, as the folder stores them; ShownName shows them), the page on display (the window's NPage) and the page count, the names its boxes
// show, the box whose menu opened last (SelectFnameIndex) and the background repaint's colour and
// mode (MODEC). The window draws from it and tests read it.
class BrowserModel {
public:
    // A new listing: page 1.
    void setNames(QList<QByteArray> names);
    // The same folder listed again: the page is kept, limited to the new page count.
    void relist(QList<QByteArray> names);
    const QList<QByteArray>& names() const { return m_names; }
    int count() const { return int(m_names.size()); }
    // floor(count / 18) + 1 (PageCount).
    int pageCount() const { return PageCount(count()); }

    // The page on display, from 1.
    int page() const { return m_page; }
    // Goes to `page`, limited to 1 ... pageCount().
    void setPage(int page);
    // The index of the last box the page uses (PageSpan), -1 for none.
    int pageSpan() const { return PageSpan(count(), m_page); }
    // The names of the page's pictures, box 0 first (PageNames).
    QList<QByteArray> pageNames() const { return PageNames(m_names, m_page); }

    // What box k (0 ... 17) shows: its picture's name, empty while it shows none.
    const QByteArray& boxName(int k) const { return m_boxNames.at(size_t(k)); }
    void setBoxName(int k, QByteArray name) { m_boxNames.at(size_t(k)) = std::move(name); }
    void clearBoxes() { m_boxNames.fill(QByteArray()); }

    // The box whose menu opened last, -1 before any; the name it shows (empty for none).
    int selectedBox() const { return m_selectedBox; }
    void selectBox(int k) { m_selectedBox = k; }
    QByteArray selectedName() const;

    // The colour the boxes' backgrounds are repainted in (the colour box NowBackColor shows it).
    ColorRef backColor() const { return m_backColor; }
    void setBackColor(ColorRef color) { m_backColor = color; }
    // The repaint mode handed to the companion library: 0 repaints the whole background (the
    // background toggle pressed), 1 only what joins the picture's edge.
    int mode() const { return m_mode; }
    void setWholeBackground(bool whole) { m_mode = whole ? 0 : 1; }

private:
    QList<QByteArray> m_names;
    int m_page = 1;
    std::array<QByteArray, kBoxesPerPage> m_boxNames;
    int m_selectedBox = -1;
    ColorRef m_backColor; // the window starts it on its first swatch
    int m_mode = 0;
};
