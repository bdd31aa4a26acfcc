// The floor of the sign-in screen's first frame: the same widgets (title bar
// with its gear, logo, title, subtitle, the card with two labelled fields, the
// sign-in button, the test link, the site line, the icons of the gear and the
// fields, drawn at their size) with the same fonts and sizes,
// in plain Qt with the default style, no style sheet and no app library.
// Prints "first frame" once the window is shown and leaves, as bare_window does.
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace {

QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, QWidget* parent) {
    auto* shown = new QLabel(text, parent);
    shown->setTextFormat(Qt::PlainText);
    QFont font = shown->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    shown->setFont(font);
    return shown;
}

// A line icon drawn at the size shown, as the app draws its own.
QIcon drawnIcon(int side) {
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1B, 0x4F, 0x7A), 1.6));
    painter.drawEllipse(QRectF(2, 2, side - 4, side - 4));
    return QIcon(pixmap);
}

QLineEdit* field(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMinimumHeight(44);
    edit->addAction(drawnIcon(16), QLineEdit::LeadingPosition);
    return edit;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Carvela"));
    window.setGeometry(10, 10, 1280, 720);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* titleBar = new QWidget(&window);
    titleBar->setMinimumHeight(56);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->addStretch(1);
    auto* gear = new QToolButton(titleBar);
    gear->setIconSize(QSize(22, 22));
    gear->setIcon(drawnIcon(22));
    gear->setAutoRaise(true);
    titleLayout->addWidget(gear);
    layout->addWidget(titleBar);

    auto* centre = new QWidget;
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->addStretch(1);
    auto* column = new QWidget(centre);
    column->setMinimumWidth(380);
    column->setMaximumWidth(440);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(20, 28, 20, 28);
    columnLayout->setSpacing(6);

    // The logo, decoded straight to its size, as the sign-in screen does.
    const qreal ratio = application.devicePixelRatio();
    QImageReader reader(QStringLiteral(CARVELA_LOGO_FILE), "png");
    reader.setScaledSize(QSize(82, 82) * ratio);
    QPixmap logo = QPixmap::fromImage(reader.read());
    logo.setDevicePixelRatio(ratio);
    auto* logoLabel = new QLabel(column);
    logoLabel->setFixedSize(82, 82);
    logoLabel->setPixmap(logo);
    columnLayout->addWidget(logoLabel, 0, Qt::AlignHCenter);
    columnLayout->addWidget(label(QStringLiteral("Carvela"), 34, QFont::Bold, column), 0,
                            Qt::AlignHCenter);
    auto* subtitle =
        label(QStringLiteral("Entre com os seus dados de acesso"), 14, QFont::Normal, column);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    columnLayout->addWidget(subtitle);

    auto* card = new QFrame(column);
    card->setFrameShape(QFrame::StyledPanel);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(24, 24, 24, 24);
    cardLayout->setSpacing(8);
    cardLayout->addWidget(label(QStringLiteral("Utilizador"), 12, QFont::DemiBold, card));
    cardLayout->addWidget(field(card));
    cardLayout->addWidget(label(QStringLiteral("Senha"), 12, QFont::DemiBold, card));
    QLineEdit* password = field(card);
    password->setEchoMode(QLineEdit::Password);
    password->addAction(drawnIcon(16), QLineEdit::TrailingPosition);
    cardLayout->addWidget(password);
    auto* go = new QPushButton(QStringLiteral("Entrar"), card);
    go->setFixedHeight(50);
    cardLayout->addWidget(go);
    auto* test = new QPushButton(QStringLiteral("TESTE"), card);
    test->setFlat(true);
    cardLayout->addWidget(test);
    columnLayout->addWidget(card);
    auto* site =
        label(QStringLiteral("carvela-freight.example · v1.0.0"), 12, QFont::Normal, column);
    site->setAlignment(Qt::AlignCenter);
    columnLayout->addWidget(site);
    centreLayout->addWidget(column, 0, Qt::AlignHCenter);
    centreLayout->addStretch(1);

    auto* scroll = new QScrollArea(&window);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(centre);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);

    window.show();
    password->setFocus();
    QTimer::singleShot(0, &window, [] {
        std::printf("first frame\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return application.exec();
}
