// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CSprite: a positioned box, given by its centre in double precision and an integer size, from
// which the integer rectangle and point used for wall tests, hit tests and drawing derive.
// One thread moves a sprite while another reads it: the centre's words are atomic, and a
// sequence count lets readers take the whole centre as it stood between two moves, without a
// lock on the mover's side. The mover itself, inside its move, reads the sprite as it stands.
#pragma once

#include <atomic>
#include <thread>

#include "platform/types.h"

class CDC;

class CSprite {
public:
    CSprite() = default;
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    virtual ~CSprite();

    // Stretches bitmap resource nIDBitmap over GetRect(); draws nothing when there is none.
    virtual void DrawBitmap(CDC* pDC, UINT nIDBitmap);
    virtual RECT GetRect();
    virtual POINT GetPoint();
    virtual double GetX();
    virtual double GetY();
    virtual double GetTop();
    virtual double GetBottom();
    virtual double GetLeft();
    virtual double GetRight();
    virtual void SetPos(double x, double y);
    virtual void SetPos(int x, int y);
    virtual void SetX(double x);
    virtual void SetY(double y);
    virtual void MoveBy(double dx, double dy);
    virtual void StepLeft();
    virtual void StepRight();
    virtual void StepUp();
    virtual void StepDown();
    virtual void StepBoth();
    virtual int GetWidth();
    virtual void SetWidth(int n);
    virtual int GetHeight();
    virtual void SetHeight(int n);

    // Half-open, through the virtual GetRect so that a derived rectangle takes effect.
    BOOL HitTest(int x, int y);

    struct Centre {
        double x;
        double y;
    };
    // Both coordinates from between two moves, never the new x with the old y.
    Centre GetCentre() const;

    std::atomic<double> m_x{0.0};
    std::atomic<double> m_y{0.0};
    int m_nWidth = 10;
    int m_nHeight = 10;
    double m_dSpeed = 0.0;
    double m_dStepX = 1.0;
    double m_dStepY = 1.0;
    int m_nFrame = 0;

protected:
    // Brackets every change of the centre, and of what a derived class moves with it, so that
    // ReadWhole never returns half of it. Scopes nest (Move calls MoveBy), also over different
    // sprites. One thread at a time moves a sprite: a debug build stops a second one.
    class CMoveScope {
    public:
        explicit CMoveScope(CSprite& sprite);
        ~CMoveScope();
        CMoveScope(const CMoveScope&) = delete;
        CMoveScope& operator=(const CMoveScope&) = delete;

    private:
        friend class CSprite;

        CSprite& m_sprite;
        const CMoveScope* m_pOuter;  // the scope that this thread opened before, or nullptr
        bool m_bOutermost;           // the first of this thread's scopes over the sprite
    };

    // Inside a CMoveScope a moved word is stored with Publish, and ReadWhole reads it with Snap:
    // their release and acquire order the words against the move count in place of the fences of
    // a textbook seqlock, which ThreadSanitizer cannot follow.
    static void Publish(std::atomic<double>& word, double value) {
        word.store(value, std::memory_order_release);
    }
    static double Snap(const std::atomic<double>& word) {
        return word.load(std::memory_order_acquire);
    }

    // Calls read(), which snaps moved words, until a call has overlapped no move; returns its
    // result. On the thread that is moving the sprite, read() sees the move as far as it has come.
    template <class Read>
    auto ReadWhole(Read read) const {
        if (IsMovedHere()) {
            return read();
        }
        for (;;) {
            const unsigned nBefore = m_nMoves.load(std::memory_order_acquire);
            const auto value = read();
            if (nBefore % 2 == 0 && m_nMoves.load(std::memory_order_relaxed) == nBefore) {
                return value;
            }
            // The mover may have been preempted halfway: let it finish.
            std::this_thread::yield();
        }
    }

private:
    static void Add(std::atomic<double>& word, double delta);
    // Whether a move of this sprite is under way on the calling thread.
    bool IsMovedHere() const;

    // The innermost move scope that the calling thread has open, over any sprite. Where threads
    // are cooperative (the web build) it is one for every cooperative thread: sound, as a move
    // never waits, so no other thread runs while a scope is open, and each finds it empty.
    static thread_local const CMoveScope* t_pInnermostMove;

    // Odd while a move is under way; each move adds two.
    std::atomic<unsigned> m_nMoves{0};
};
