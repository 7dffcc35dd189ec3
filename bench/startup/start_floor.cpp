// The floor for the start-up measurement: the least a Qt Widgets program can do to show a picture
// file magnified, one window titled with the file's path and the picture drawn four times as large.
//
//   ravlo_start_floor PICTURE

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(const QImage& picture) : m_picture(picture)
    {
        setFixedSize(picture.size() * 4);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).drawImage(rect(), m_picture);
    }

private:
    QImage m_picture;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    PictureWindow window{QImage(path)};
    window.setWindowTitle(path);
    window.show();
    return application.exec();
}
