#pragma once
#include <QComboBox>

// The drive list: the mounted volumes, each shown as its root folder (and its name when it has one).
// A folder belongs to the volume whose root is the longest leading part of its path, as a path
// belongs to the drive of its letter. The list is read again each time it drops down.
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent);

    // The root folder of the chosen volume.
    QString drive() const;
    // Chooses the volume that holds `path`. When it differs from the chosen one, changed() is
    // emitted before this returns. False, and nothing changes, when no volume holds the path.
    bool setDrive(const QString& path);
    // Reads the mounted volumes again, keeping the chosen one (without emitting changed()).
    void refresh();

    // True when `root` is still the root of a mounted volume that can be read.
    static bool isReady(const QString& root);
    // The root in `roots` that holds `path` (the longest one that leads it), or an empty text.
    static QString rootHolding(const QString& path, const QStringList& roots);

signals:
    void changed();

protected:
    void showPopup() override;
    // The wheel never changes the drive: a notch meant for the thumbnails above would lose the
    // user's place.
    void wheelEvent(QWheelEvent* event) override;

private:
    int indexHolding(const QString& path) const;
};
