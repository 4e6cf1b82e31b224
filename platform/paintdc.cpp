// A window's paint: DeliverRepaint erases what was asked, sends WM_PAINT and puts on screen what
// the CPaintDCs of the handler drew.
#include "platform/paintdc.h"

#include "platform/backend.h"
#include "platform/window_internal.h"
#include "platform/window_registry.h"

namespace platform {

void DeliverRepaint(HWND hWnd, const RECT& rcDirty, bool bErase) {
    CWnd* pWnd = FromHandle(hWnd);
    WindowState* state = pWnd != nullptr ? WindowAccess::State(*pWnd) : nullptr;
    if (state == nullptr || state->pixels.empty()) {
        return;
    }
    if (bErase) {
        FillClient(*state, rcDirty, Backend().FaceColor());
    }
    state->rcPaint = rcDirty;
    state->rcDrawn = RECT{};
    if (bErase) {
        RECT rcClient{0, 0, state->client.cx, state->client.cy};
        IntersectRect(&state->rcDrawn, &rcDirty, &rcClient);
    }
    WindowAccess::Dispatch(*pWnd, WM_PAINT, 0, 0);
    // Only what the paint drew goes on screen, so that the controls beside a game's field are
    // not redrawn with it every frame. The handler may have destroyed the window.
    if (FromHandle(hWnd) == pWnd && !IsRectEmpty(&state->rcDrawn)) {
        Backend().PresentClient(hWnd, state->rcDrawn);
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
    AttachSurface(state->client.cx, state->client.cy, state->pixels.data(), state->client.cx);
    m_ps.hdc = GetSafeHdc();
    m_ps.rcPaint = state->rcPaint;
}

CPaintDC::~CPaintDC() {
    CWnd* pTop = platform::FromHandle(m_hWnd);
    platform::WindowState* state = pTop != nullptr ? platform::WindowAccess::State(*pTop) : nullptr;
    RECT rcDrawn{};
    if (state != nullptr && GetBoundsRect(&rcDrawn, DCB_RESET) == DCB_SET) {
        UnionRect(&state->rcDrawn, &state->rcDrawn, &rcDrawn);
    }
}
