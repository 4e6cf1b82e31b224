// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What the page (library_*.js) calls on the browser's main thread: page events handed to the GUI
// thread (each only appends to its queue), and the page's geometry.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "platform/web/PageEvents.h"
#include "platform/web/PageGeometry.h"
#include "platform/web/WebBackend.h"

namespace {

HWND Handle(int hWnd) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(static_cast<unsigned>(hWnd)));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void varnel_post_message(int hWnd, unsigned message, unsigned wParam,
                                              int lParam) {
    webbackend::EventsFromPage().Push(webbackend::PageEvent{webbackend::PageEvent::Kind::Message,
                                                            Handle(hWnd), message, wParam, lParam});
}

// A pointer at (x, y) CSS pixels from the client area's corner of a window shown at `scale`.
EMSCRIPTEN_KEEPALIVE void varnel_post_pointer(int hWnd, unsigned message, unsigned flags, double x,
                                              double y, double scale) {
    const POINT pt = webbackend::ClientPointAt(x, y, scale);
    varnel_post_message(hWnd, message, flags, static_cast<int>(MAKELPARAM(pt.x, pt.y)));
}

EMSCRIPTEN_KEEPALIVE void varnel_post_focus(int hWnd) {
    webbackend::EventsFromPage().Push(
        webbackend::PageEvent{webbackend::PageEvent::Kind::Focus, Handle(hWnd), 0, 0, 0});
}

EMSCRIPTEN_KEEPALIVE void varnel_post_box_answer(int box, int result) {
    webbackend::EventsFromPage().Push(webbackend::PageEvent{
        webbackend::PageEvent::Kind::BoxAnswer, nullptr, 0, static_cast<WPARAM>(box), result});
}

EMSCRIPTEN_KEEPALIVE double varnel_fit_scale(double viewportWidth, double viewportHeight,
                                             double outerWidth, double outerHeight) {
    return webbackend::FitScale(viewportWidth, viewportHeight, outerWidth, outerHeight);
}
}
