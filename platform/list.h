// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// CList: the framework's doubly ended list of values, with positions. Elements are appended at
// the tail and removed from the head; looking one up by index is O(1).
#pragma once

#include <atomic>
#include <deque>
#include <utility>

#include "platform/types.h"

struct POSITION__;
using POSITION = POSITION__*;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
public:
    CList() = default;
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    virtual ~CList() = default;

    // May be read by a thread that does not hold the lock guarding the list's structure.
    INT_PTR GetCount() const { return m_nCount.load(std::memory_order_acquire); }
    BOOL IsEmpty() const { return GetCount() == 0; }

    POSITION AddTail(ARG_TYPE newElement) {
        CNode* pOldTail = m_nodes.empty() ? nullptr : &m_nodes.back();
        // push_back on a deque keeps every reference to the other nodes valid.
        CNode& node = m_nodes.emplace_back(CNode{TYPE(newElement), nullptr});
        if (pOldTail != nullptr) {
            pOldTail->pNext = &node;
        }
        m_nCount.store(static_cast<INT_PTR>(m_nodes.size()), std::memory_order_release);
        return ToPosition(&node);
    }

    // The list must not be empty.
    TYPE RemoveHead() {
        TYPE value = std::move(m_nodes.front().data);
        m_nodes.pop_front();
        m_nCount.store(static_cast<INT_PTR>(m_nodes.size()), std::memory_order_release);
        return value;
    }

    TYPE& GetHead() { return m_nodes.front().data; }
    TYPE& GetTail() { return m_nodes.back().data; }

    POSITION GetHeadPosition() const {
        return m_nodes.empty() ? nullptr : ToPosition(&m_nodes.front());
    }

    // Returns the element at rPosition and moves rPosition on to the next one (NULL at the end).
    TYPE& GetNext(POSITION& rPosition) {
        CNode* pNode = FromPosition(rPosition);
        rPosition = ToPosition(pNode->pNext);
        return pNode->data;
    }

    TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }

    // NULL when the index is out of range.
    POSITION FindIndex(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= static_cast<INT_PTR>(m_nodes.size())) {
            return nullptr;
        }
        return ToPosition(&m_nodes[static_cast<std::size_t>(nIndex)]);
    }

    void RemoveAll() {
        m_nodes.clear();
        m_nCount.store(0, std::memory_order_release);
    }

private:
    struct CNode {
        TYPE data;
        CNode* pNext;
    };

    static POSITION ToPosition(const CNode* pNode) {
        return reinterpret_cast<POSITION>(const_cast<CNode*>(pNode));
    }
    static CNode* FromPosition(POSITION position) { return reinterpret_cast<CNode*>(position); }

    std::deque<CNode> m_nodes;
    std::atomic<INT_PTR> m_nCount{0};
};
