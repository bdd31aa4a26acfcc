// Must not compile: the core library gives no access to Qt Widgets.
#include <QWidget>

int main() {
    return 0;
}
