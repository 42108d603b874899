// The least a Qt Widgets program does to show a window, the yardstick of
// the game's start in avvio_contro_qt_nudo.py: an application, one
// top-level window with a title, the event loop.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QWidget finestra;
  finestra.setWindowTitle(QStringLiteral("Qt nudo"));
  finestra.resize(600, 400);
  finestra.show();
  return QApplication::exec();
}
