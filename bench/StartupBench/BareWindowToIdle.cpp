// The floor of the start-up: a bare main window with an MDI area, ended at its first idle moment.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    window.show();
    return application.exec();
}
