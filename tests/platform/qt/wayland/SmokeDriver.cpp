// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The player's hands for the smoke test on a Wayland compositor (scripts/e2e-wayland), which has
// no way of its own to send the program input. Linked into a test build of the program, never
// into the shipped one. One line on stdout for each step; where the test looks at the
// compositor's screen, the driver waits for its word on stdin.
//   platform <name>       the platform that Qt uses
//   shown                 the compositor has mapped the dialog
//   running               Start was clicked, and live ants are on the field
//   message <owner>       every ant is dead and the closing message is up, mapped; <owner> is
//                         "dialog" when the message is a transient child of the dialog's window
//   < answer              OK is clicked on the message
//   answered              the message is gone and Start can be clicked again
//   < close               the dialog's window is closed, as by its close box: the program ends
//   failed <step>         a step did not come within its deadline; the program ends, status 3
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include "platform/qt/WindowInput.h"
#include "tests/support/FieldColors.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr QRgb kLiveAnt =
    qRgb(GetRValue(testing_support::kLiveAntColor), GetGValue(testing_support::kLiveAntColor),
         GetBValue(testing_support::kLiveAntColor));
constexpr auto kStepDeadline = 60s;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// A click at a point of the widget, as the platform hands on what the compositor reports.
void Click(QWidget& widget, QPointF point) {
    qtbackend::ClickLeft(*widget.window()->windowHandle(), widget.mapTo(widget.window(), point));
}

bool Mapped(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && widget->windowHandle() != nullptr &&
           widget->windowHandle()->isExposed();
}

QPushButton* Button(QWidget& window, const QString& text) {
    for (auto* button : window.findChildren<QPushButton*>()) {
        if (button->text().remove(QLatin1Char('&')) == text) {
            return button;
        }
    }
    return nullptr;
}

QWidget* Dialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (Mapped(widget) && Button(*widget, QStringLiteral("開始")) != nullptr) {
            return widget;
        }
    }
    return nullptr;
}

QMessageBox* MessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); Mapped(box)) {
            return box;
        }
    }
    return nullptr;
}

// Points on the live ants of the field (above the buttons), in the dialog's coordinates, no two
// within an ant's reach of each other.
std::vector<QPointF> LiveAnts(QWidget& dialog, int fieldBottom) {
    const QImage image = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = image.devicePixelRatio();
    std::vector<QPointF> ants;
    for (int y = 0; y < static_cast<int>(fieldBottom * scale) && y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kLiveAnt) {
                continue;
            }
            const QPointF point(x / scale, y / scale);
            bool near = false;
            for (const QPointF& ant : ants) {
                near = near || (ant - point).manhattanLength() < 20;
            }
            if (!near) {
                ants.push_back(point);
            }
        }
    }
    return ants;
}

// The steps, in order: each is tried on every tick until it says it is done.
class Driver : public QObject {
public:
    explicit Driver(QObject* parent)
        : QObject(parent), m_input(STDIN_FILENO, QSocketNotifier::Read) {
        connect(&m_input, &QSocketNotifier::activated, this, [this] { ReadWord(); });
        connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
        m_steps = {
            {"platform", [] { return Said("platform " + QGuiApplication::platformName()); }},
            {"shown", [] { return Dialog() != nullptr && Said("shown"); }},
            {"start", [this] { return Start(); }},
            {"running",
             [this] {
                 return Dialog() != nullptr && !LiveAntsOnField().empty() && Said("running");
             }},
            {"every ant killed", [this] { return KillAnts(); }},
            {"answer", [this] { return Heard("answer") && Answer(); }},
            {"answered", [this] { return Answered(); }},
            {"close", [this] { return Heard("close") && Close(); }},
        };
        m_timer.start(20);
    }

private:
    struct Step {
        const char* name;
        std::function<bool()> done;
    };

    static bool Said(const QString& line) {
        Say(line.toStdString());
        return true;
    }

    void Tick() {
        if (m_next == m_steps.size()) {
            return;
        }
        if (m_steps[m_next].done()) {
            ++m_next;
            m_since = Clock::now();
        } else if (Clock::now() - m_since > kStepDeadline) {
            Say(std::string("failed ") + m_steps[m_next].name);
            std::_Exit(3);
        }
    }

    void ReadWord() {
        char buffer[64];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // The test has gone: end as the player would.
            m_input.setEnabled(false);
            m_words.push_back("answer");
            m_words.push_back("close");
            return;
        }
        for (const QString& word : QString::fromUtf8(buffer, n).split('\n', Qt::SkipEmptyParts)) {
            m_words.push_back(word.trimmed().toStdString());
        }
    }

    bool Heard(const std::string& word) {
        for (auto it = m_words.begin(); it != m_words.end(); ++it) {
            if (*it == word) {
                m_words.erase(it);
                return true;
            }
        }
        return false;
    }

    std::vector<QPointF> LiveAntsOnField() {
        QWidget* dialog = Dialog();
        QPushButton* start = Button(*dialog, QStringLiteral("開始"));
        return LiveAnts(*dialog, start->mapTo(dialog, QPoint(0, 0)).y());
    }

    bool Start() {
        QWidget* dialog = Dialog();
        QPushButton* start = dialog != nullptr ? Button(*dialog, QStringLiteral("開始")) : nullptr;
        if (start == nullptr || !start->isEnabled()) {
            return false;
        }
        Click(*start, QRectF(start->rect()).center());
        return true;
    }

    bool KillAnts() {
        if (QMessageBox* box = MessageBox()) {
            const QWindow* owner = box->windowHandle()->transientParent();
            const bool ownedByDialog = Dialog() != nullptr && owner == Dialog()->windowHandle();
            return Said(QStringLiteral("message ") + (ownedByDialog ? "dialog" : "none"));
        }
        if (QWidget* dialog = Dialog()) {
            for (const QPointF& ant : LiveAntsOnField()) {
                Click(*dialog, ant);
            }
        }
        return false;
    }

    bool Answer() {
        QMessageBox* box = MessageBox();
        QAbstractButton* ok = box != nullptr ? box->button(QMessageBox::Ok) : nullptr;
        if (ok == nullptr) {
            return false;
        }
        Click(*ok, QRectF(ok->rect()).center());
        return true;
    }

    bool Answered() {
        QWidget* dialog = Dialog();
        return MessageBox() == nullptr && dialog != nullptr &&
               Button(*dialog, QStringLiteral("開始"))->isEnabled() && Said("answered");
    }

    // The dialog decides whether to end, as it does for its close box: Qt's answer is no.
    bool Close() {
        QWidget* dialog = Dialog();
        if (dialog == nullptr) {
            return false;
        }
        dialog->windowHandle()->close();
        return true;
    }

    QSocketNotifier m_input;
    QTimer m_timer;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    Clock::time_point m_since = Clock::now();
    std::vector<std::string> m_words;
};

void StartDriver() {
    // Once the application runs its loop; the application deletes the driver as it goes.
    QTimer::singleShot(0, qApp, [] { new Driver(qApp); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
