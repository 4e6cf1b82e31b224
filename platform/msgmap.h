// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Message maps: the table of handlers that each class of windows (and the application) declares
// with BEGIN_MESSAGE_MAP ... END_MESSAGE_MAP, and CCmdTarget, which looks messages and commands up
// in them from the most derived class to its bases.
#pragma once

#include "platform/cpoint.h"
#include "platform/messages.h"
#include "platform/types.h"

class CCmdTarget;

// One entry of a message map: a message (and for WM_COMMAND a notification code and control
// id) and the thunk that calls the handler with the message's arguments unpacked.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    LRESULT (*pfnThunk)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Something that handles messages through a message map. Maps are searched from the most
// derived class to its bases; the first matching entry wins.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Routes a command (WM_COMMAND with this id and notification code) through the maps.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry along the chain of maps that takes the message, or nullptr.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, WPARAM wParam) const;
};

// clang-format off
#define DECLARE_MESSAGE_MAP()                                                                   \
protected:                                                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();                                               \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                  \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }           \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                           \
        using ThisClass [[maybe_unused]] = theClass;                                            \
        using TheBaseClass = baseClass;                                                         \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                       \
            {0, 0, 0, nullptr}};                                                                \
        static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, &entries[0]};          \
        return &map;                                                                            \
    }

// Handlers are named as they are called on the class: ON_BN_CLICKED(IDC_START, OnStart),
// ON_COMMAND(ID_HELP, CWinApp::OnHelp).
#define AFX_THUNK(body)                                                                         \
    [](CCmdTarget* pT, [[maybe_unused]] WPARAM wParam, [[maybe_unused]] LPARAM lParam) -> LRESULT { \
        [[maybe_unused]] ThisClass* p = static_cast<ThisClass*>(pT);                            \
        body                                                                                    \
    }
#define AFX_ENTRY(message, code, id, body)                                                      \
    {static_cast<UINT>(message), static_cast<UINT>(code), static_cast<UINT>(static_cast<WORD>(id)), \
     AFX_THUNK(body)},
#define AFX_POINT_HANDLER(message, fn) \
    AFX_ENTRY(message, 0, 0, p->fn(static_cast<UINT>(wParam), CPoint(lParam)); return 0;)

#define ON_WM_SYSCOMMAND() \
    AFX_ENTRY(WM_SYSCOMMAND, 0, 0, p->OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;)
#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, 0, p->OnPaint(); return 0;)
#define ON_WM_QUERYDRAGICON() \
    AFX_ENTRY(WM_QUERYDRAGICON, 0, 0, return reinterpret_cast<LRESULT>(p->OnQueryDragIcon());)
#define ON_WM_LBUTTONDOWN() AFX_POINT_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_POINT_HANDLER(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_RBUTTONDOWN() AFX_POINT_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_POINT_HANDLER(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_TIMER() \
    AFX_ENTRY(WM_TIMER, 0, 0, p->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;)
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, p->OnClose(); return 0;)
#define ON_COMMAND(id, memberFxn) AFX_ENTRY(WM_COMMAND, 0, id, p->memberFxn(); return 0;)
#define ON_BN_CLICKED(id, memberFxn) \
    AFX_ENTRY(WM_COMMAND, BN_CLICKED, id, p->memberFxn(); return 0;)
// A handler of the form LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    AFX_ENTRY(message, 0, 0, return p->memberFxn(wParam, lParam);)
// clang-format on
