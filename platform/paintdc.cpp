// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// A window's paint: DeliverRepaint erases what was asked, sends WM_PAINT and puts on screen what
// the CPaintDCs of the handler changed.
#include "platform/paintdc.h"

#include "platform/backend.h"
#include "platform/window_internal.h"
#include "platform/window_registry.h"

namespace platform {

void DeliverRepaint(HWND hWnd, const RECT& rcDirty, bool bErase, const ClientSurface* target) {
    CWnd* pWnd = FromHandle(hWnd);
    WindowState* state = pWnd != nullptr ? WindowAccess::State(*pWnd) : nullptr;
    if (state == nullptr || state->pixels.empty()) {
        return;
    }
    const RECT rcClient{0, 0, state->client.cx, state->client.cy};
    ClientSurface surface = target != nullptr
                                ? *target
                                : ClientSurface{state->pixels.data(), state->client.cx, rcClient};
    IntersectRect(&surface.clip, &surface.clip, &rcClient);
    IntersectRect(&surface.clip, &surface.clip, &rcDirty);
    state->rcPaint = surface.clip;
    state->paintTarget = surface;
    state->changed.clear();
    if (bErase) {
        FillClient(*state, surface.clip, Backend().FaceColor());
    }
    WindowAccess::Dispatch(*pWnd, WM_PAINT, 0, 0);
    // The handler may have destroyed the window.
    if (FromHandle(hWnd) != pWnd) {
        return;
    }
    state->paintTarget = ClientSurface{};
    // Only what the paint changed goes on screen: not the controls beside a game's field, and
    // of the field only where the ants were and are.
    for (const RECT& rc : state->changed) {
        Backend().PresentClient(hWnd, rc);
    }
}

}  // namespace platform

CPaintDC::CPaintDC(CWnd* pWnd) {
    CWnd* pTop = platform::TopLevelOf(pWnd);
    platform::WindowState* state = pTop != nullptr ? platform::WindowAccess::State(*pTop) : nullptr;
    if (state == nullptr || state->pixels.empty()) {
        return;
    }
    m_hWnd = pTop->m_hWnd;
    const platform::ClientSurface& target = state->paintTarget;
    if (target.pixels != nullptr) {
        AttachSurface(state->client.cx, state->client.cy, target.pixels, target.stride,
                      &target.clip);
    } else {
        AttachSurface(state->client.cx, state->client.cy, state->pixels.data(), state->client.cx);
    }
    m_ps.hdc = GetSafeHdc();
    m_ps.rcPaint = state->rcPaint;
}

CPaintDC::~CPaintDC() {
    CWnd* pTop = platform::FromHandle(m_hWnd);
    platform::WindowState* state = pTop != nullptr ? platform::WindowAccess::State(*pTop) : nullptr;
    RECT changed[kMaxChanges];
    const int count = TakeChanges(changed);
    if (state != nullptr && state->paintTarget.pixels != nullptr) {
        state->changed.insert(state->changed.end(), changed, changed + count);
    }
}
