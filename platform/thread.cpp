// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/thread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/clock.h"
#include "platform/sync.h"
#include "platform/thread_slot.h"

namespace platform {

struct ThreadEndSignal::State {
    std::mutex mutex;
    std::condition_variable ended;
    bool bEnded = false;

    void Set() {
        {
            std::lock_guard lock(mutex);
            bEnded = true;
        }
        ended.notify_all();
    }

    bool IsSet() {
        std::lock_guard lock(mutex);
        return bEnded;
    }
};

void ThreadEndSignal::Wait() const {
    if (m_state == nullptr) {
        return;
    }
    std::unique_lock lock(m_state->mutex);
    WaitUntil(m_state->ended, lock, [this] { return m_state->bEnded; });
}

bool ThreadEndSignal::IsSet() const {
    return m_state == nullptr || m_state->IsSet();
}

namespace {

class MessageQueue {
public:
    void Post(const MSG& msg) {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(msg);
        m_nPending.fetch_add(1, std::memory_order_release);
    }

    bool Peek(MSG* pMsg, HWND hWnd, UINT nMin, UINT nMax, bool bRemove) {
        // The game polls once a frame and almost always finds nothing: that case must stay cheap.
        if (m_nPending.load(std::memory_order_acquire) == 0) {
            return false;
        }
        std::lock_guard lock(m_mutex);
        auto matches = [=](const MSG& msg) {
            bool anyNumber = nMin == 0 && nMax == 0;
            return (hWnd == nullptr || msg.hwnd == hWnd) &&
                   (anyNumber || (msg.message >= nMin && msg.message <= nMax));
        };
        auto it = std::find_if(m_messages.begin(), m_messages.end(), matches);
        if (it == m_messages.end()) {
            return false;
        }
        *pMsg = *it;
        if (bRemove) {
            m_messages.erase(it);
            m_nPending.fetch_sub(1, std::memory_order_release);
        }
        return true;
    }

private:
    std::atomic<std::size_t> m_nPending{0};
    std::mutex m_mutex;
    std::deque<MSG> m_messages;
};

// Queues by thread id, so that any thread can post to any other.
struct QueueRegistry {
    std::mutex mutex;
    std::unordered_map<DWORD, std::shared_ptr<MessageQueue>> queues;
};

QueueRegistry& Queues() {
    static QueueRegistry registry;
    return registry;
}

std::shared_ptr<MessageQueue> RegisterQueue(DWORD id) {
    auto queue = std::make_shared<MessageQueue>();
    QueueRegistry& reg = Queues();
    std::lock_guard lock(reg.mutex);
    reg.queues[id] = queue;
    return queue;
}

void UnregisterQueue(DWORD id) {
    QueueRegistry& reg = Queues();
    std::lock_guard lock(reg.mutex);
    reg.queues.erase(id);
}

std::atomic<DWORD> g_nextThreadId{1};
std::atomic<int> g_nFailCreations{0};
std::atomic<ThreadCreationFailure> g_creationFailure{ThreadCreationFailure::ReturnNull};
std::atomic<WindowMessageDispatcher> g_dispatcher{nullptr};

// What a thread keeps of its own. A thread that AfxBeginThread did not start gets its queue on
// first use, and the queue goes when the thread ends.
struct ThreadOwn {
    DWORD id = 0;
    MessageQueue* pQueue = nullptr;
    CWinThread* pThread = nullptr;
    std::shared_ptr<MessageQueue> lazyQueue;

    ~ThreadOwn() {
        if (lazyQueue != nullptr) {
            UnregisterQueue(id);
        }
    }
};

ThreadOwn& Own() {
    return ThreadSlot<ThreadOwn>::Get();
}

MessageQueue& CurrentQueue() {
    ThreadOwn& own = Own();
    if (own.pQueue == nullptr) {
        own.lazyQueue = RegisterQueue(GetCurrentThreadId());
        own.pQueue = own.lazyQueue.get();
    }
    return *own.pQueue;
}

bool TakeCreationFailure() {
    int n = g_nFailCreations.load();
    while (n > 0 && !g_nFailCreations.compare_exchange_weak(n, n - 1)) {
    }
    return n > 0;
}

}  // namespace

class ThreadStarter {
public:
    static CWinThread* Begin(AFX_THREADPROC pfnThreadProc, LPVOID pParam) {
        if (TakeCreationFailure()) {
            if (g_creationFailure == ThreadCreationFailure::OutOfMemory) {
                throw std::bad_alloc();
            }
            return nullptr;
        }
        std::unique_ptr<CWinThread> pThread(new CWinThread);
        DWORD id = g_nextThreadId.fetch_add(1);
        pThread->m_nThreadID = id;
        auto end = std::make_shared<ThreadEndSignal::State>();
        pThread->m_endSignal.m_state = end;
        // Registered before the thread runs, so that a message posted right after creation lands.
        auto queue = RegisterQueue(id);
        try {
            Threads().Start(end, [&] {
                return std::thread(Body, pThread.get(), pfnThreadProc, pParam, queue, end);
            });
        } catch (const std::system_error&) {
            UnregisterQueue(id);
            return nullptr;
        } catch (...) {
            UnregisterQueue(id);
            throw;
        }
        // From here the thread owns its object and may already have deleted it.
        return pThread.release();
    }

private:
    // Threads are joined, never detached as they start: mingw-w64's thread library can lose a
    // thread that is detached while it starts (seen under Wine: about one start in a thousand
    // never ran). Each start joins the threads that have ended since the last; at the process's
    // end the ended ones are joined and any still running detached. A thread's place is made
    // before the thread: once it runs, keeping it can no longer fail.
    class StartedThreads {
    public:
        StartedThreads() = default;
        StartedThreads(const StartedThreads&) = delete;
        StartedThreads& operator=(const StartedThreads&) = delete;

        ~StartedThreads() {
            for (Started& s : m_threads) {
                if (s.end->IsSet()) {
                    s.thread.join();
                } else {
                    s.thread.detach();
                }
            }
        }

        // Makes the thread with make(), which returns it, in a place kept for it; what either
        // throws leaves nothing behind.
        template <class Make>
        void Start(std::shared_ptr<ThreadEndSignal::State> end, Make make) {
            std::lock_guard lock(m_mutex);
            std::erase_if(m_threads, [](Started& s) {
                if (!s.end->IsSet()) {
                    return false;
                }
                s.thread.join();
                return true;
            });
            m_threads.push_back({std::thread(), std::move(end)});
            try {
                m_threads.back().thread = make();
            } catch (...) {
                m_threads.pop_back();
                throw;
            }
        }

    private:
        struct Started {
            std::thread thread;
            std::shared_ptr<ThreadEndSignal::State> end;
        };
        std::mutex m_mutex;
        std::vector<Started> m_threads;
    };

    static StartedThreads& Threads() {
        static StartedThreads started;
        return started;
    }

    static void Body(CWinThread* pThread, AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                     std::shared_ptr<MessageQueue> queue,
                     const std::shared_ptr<ThreadEndSignal::State>& end) {
        ThreadOwn& own = Own();
        own.id = pThread->m_nThreadID;
        own.pQueue = queue.get();
        own.pThread = pThread;
        pfnThreadProc(pParam);
        own.pThread = nullptr;
        delete pThread;
        own.pQueue = nullptr;
        UnregisterQueue(own.id);
        queue.reset();
        end->Set();
    }
};

void SetWindowMessageDispatcher(WindowMessageDispatcher dispatcher) {
    g_dispatcher = dispatcher;
}

void FailThreadCreation(int count, ThreadCreationFailure how) {
    g_creationFailure = how;
    g_nFailCreations = count;
}

}  // namespace platform

CWinThread::~CWinThread() = default;

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int /*nPriority*/,
                           UINT /*nStackSize*/, DWORD /*dwCreateFlags*/,
                           void* /*lpSecurityAttrs*/) {
    return platform::ThreadStarter::Begin(pfnThreadProc, pParam);
}

CWinThread* AfxGetThread() {
    return platform::Own().pThread;
}

DWORD GetCurrentThreadId() {
    platform::ThreadOwn& own = platform::Own();
    if (own.id == 0) {
        own.id = platform::g_nextThreadId.fetch_add(1);
    }
    return own.id;
}

BOOL PostThreadMessage(DWORD idThread, UINT msg, WPARAM wParam, LPARAM lParam) {
    platform::QueueRegistry& reg = platform::Queues();
    std::lock_guard lock(reg.mutex);
    auto it = reg.queues.find(idThread);
    if (it == reg.queues.end()) {
        return FALSE;
    }
    it->second->Post(MSG{nullptr, msg, wParam, lParam, GetTickCount(), POINT{0, 0}});
    return TRUE;
}

BOOL PeekMessageA(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    bool bRemove = (wRemoveMsg & PM_REMOVE) != 0;
    return platform::CurrentQueue().Peek(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, bRemove)
               ? TRUE
               : FALSE;
}

BOOL TranslateMessage(const MSG* /*lpMsg*/) {
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* lpMsg) {
    if (lpMsg->hwnd == nullptr) {
        return 0;
    }
    platform::WindowMessageDispatcher dispatcher = platform::g_dispatcher.load();
    return dispatcher != nullptr ? dispatcher(*lpMsg) : 0;
}
