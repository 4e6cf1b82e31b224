#include "platform/paintdc.h"

#include "platform/window_internal.h"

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
