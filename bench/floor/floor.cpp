// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The floor: the cheapest Qt 6 Widgets program that shows the game's dialog and its animation,
// the yardstick that bench/against_floor.sh measures the game against. It is a reference program
// and no part of the game, built by bench/floor/ with the project's own flags.
//
// The same client area, field, label, three buttons and font as the game's main dialog (its
// template at the base units 7 x 13 of IPAPGothic 9 pt). "開始" puts N ants in the field that move
// as the game's do, a step every 10 ms and one more ant every ten seconds; every 20 ms the field
// is filled and each ant drawn as three discs into one QImage, which is all the field shows.
//   varnel_floor [ants]      (default 4)
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kBaseX = 7;
constexpr int kBaseY = 13;
constexpr int kStepsPerFrame = 2;      // a step every 10 ms, a frame every 20 ms
constexpr int kStepsPerNewAnt = 1000;  // ten seconds
constexpr QRgb kFieldColour = 0xFFFAFAFA;
constexpr QRgb kAntColour = 0xFF262626;

// Dialog units to pixels, rounded to the nearest pixel as the game's dialogs do.
constexpr int Rounded(int num, int den) {
    return (2 * num + den) / (2 * den);
}
constexpr QRect FromDialogUnits(int x, int y, int cx, int cy) {
    return QRect(Rounded(x * kBaseX, 4), Rounded(y * kBaseY, 8), Rounded(cx * kBaseX, 4),
                 Rounded(cy * kBaseY, 8));
}

const QRect kClient = FromDialogUnits(0, 0, 323, 276);
const QRect kField = FromDialogUnits(7, 7, 309, 232);

struct Ant {
    double x;
    double y;
    double heading = 0.0;
    int steps = 0;
};

// The game's ants: forward by the truncated heading at speed 7, a clockwise turn of 0 to 9
// steps of 0.0175 rad on every third step, reflected when the centre leaves the field.
class Field : public QWidget {
public:
    Field(QWidget* parent, int nAnts)
        : QWidget(parent), m_nAnts(nAnts), m_image(kField.size(), QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(kField);
        m_image.fill(kFieldColour);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Frame(); });
    }

    void Start() {
        m_ants.clear();
        m_steps = 0;
        for (int i = 0; i < m_nAnts; ++i) {
            AddAnt();
        }
        m_timer.start(20);
    }

    void Stop() { m_timer.stop(); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_image); }

private:
    void AddAnt() {
        const auto place = [this](int low, int extent) {
            return static_cast<double>(low + static_cast<int>(m_random() % extent));
        };
        m_ants.push_back(
            {place(kField.left(), kField.width()), place(kField.top(), kField.height())});
    }

    void Step(Ant& ant) {
        ant.x += std::trunc(std::cos(ant.heading) * 7.0);
        ant.y += std::trunc(std::sin(ant.heading) * 7.0);
        if (++ant.steps % 3 == 0) {
            ant.heading += static_cast<double>(m_random() % 10) * 0.0175;
        }
        const int x = static_cast<int>(ant.x);
        const int y = static_cast<int>(ant.y);
        if (x < kField.left() || x > kField.left() + kField.width()) {
            ant.heading = 3.14 - ant.heading;
        }
        if (y < kField.top() || y > kField.top() + kField.height()) {
            ant.heading = 6.28 - ant.heading;
        }
    }

    void Frame() {
        for (int i = 0; i < kStepsPerFrame; ++i) {
            if (++m_steps % kStepsPerNewAnt == 0) {
                AddAnt();
            }
            for (Ant& ant : m_ants) {
                Step(ant);
            }
        }
        m_image.fill(kFieldColour);
        QPainter painter(&m_image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kAntColour));
        for (const Ant& ant : m_ants) {
            for (double ahead : {0.0, 5.0, 10.0}) {
                const int x = static_cast<int>(std::cos(ant.heading) * ahead + ant.x);
                const int y = static_cast<int>(std::sin(ant.heading) * ahead + ant.y);
                painter.drawEllipse(QRect(x - kField.left() - 2, y - kField.top() - 2, 4, 4));
            }
        }
        painter.end();
        update();
    }

    const int m_nAnts;
    QImage m_image;
    QTimer m_timer;
    std::vector<Ant> m_ants;
    std::minstd_rand m_random;
    int m_steps = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int nAnts = argc > 1 ? std::atoi(argv[1]) : 4;
    if (nAnts <= 0) {
        std::fprintf(stderr, "usage: %s [ants]\n", argv[0]);
        return 2;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    QDialog dialog;
    dialog.setWindowTitle("Ant");
    dialog.setFixedSize(kClient.size());
    QFont font("IPAPGothic");
    font.setPixelSize(12);
    dialog.setFont(font);

    auto* field = new Field(&dialog, nAnts);
    auto* label =
        new QLabel("動く蟻さんを右クリックでしとめてください。全部しとめたらクリア", &dialog);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(FromDialogUnits(7, 249, 133, 14));
    auto* quit = new QPushButton("終了", &dialog);
    quit->setGeometry(FromDialogUnits(268, 246, 48, 23));
    quit->setDefault(true);
    auto* start = new QPushButton("開始", &dialog);
    start->setGeometry(FromDialogUnits(166, 246, 48, 23));
    auto* stop = new QPushButton("停止", &dialog);
    stop->setGeometry(FromDialogUnits(215, 246, 48, 23));
    stop->setEnabled(false);

    const auto running = [=](bool bRunning) {
        start->setEnabled(!bRunning);
        stop->setEnabled(bRunning);
        quit->setEnabled(!bRunning);
    };
    QObject::connect(start, &QPushButton::clicked, [=] {
        field->Start();
        running(true);
    });
    QObject::connect(stop, &QPushButton::clicked, [=] {
        field->Stop();
        running(false);
    });
    QObject::connect(quit, &QPushButton::clicked, &dialog, &QDialog::accept);

    dialog.show();
    return app.exec();
}
