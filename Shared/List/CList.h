#pragma once
// A doubly linked list of object pointers that remembers the position of its last indexed access, so that
// reading the elements in order costs one step each. The list owns its nodes; it owns the objects only when
// it is told to (DeleteAll). With the grow flag on, asking for an index at or past the end appends new
// default objects up to it.

namespace QorList {

template <typename T>
class CListElement {
public:
    explicit CListElement(T* object) : m_pObject(object) {}
    virtual ~CListElement() = default;

    T* m_pObject;
    CListElement* m_pNext = nullptr;
    CListElement* m_pPrevious = nullptr;
};

template <typename T>
class CList {
public:
    using Element = CListElement<T>;
    // A position is a node of the list; null is no position.
    using Position = Element*;

    explicit CList(bool grow = false) : m_bGrow(grow) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    virtual ~CList() { RemoveAll(); }

    long GetCount() const { return m_nCount; }
    Position GetHeadPosition() const { return m_pFirst; }
    static Position GetNext(Position position) { return position ? position->m_pNext : nullptr; }
    static T* GetAt(Position position) { return position ? position->m_pObject : nullptr; }

    void AddTail(T* element)
    {
        Element* node = new Element(element);
        node->m_pPrevious = m_pLast;
        if (m_pLast)
            m_pLast->m_pNext = node;
        else
            m_pFirst = node;
        m_pLast = node;
        ++m_nCount;
    }

    void AddHead(T* element)
    {
        Element* node = new Element(element);
        node->m_pNext = m_pFirst;
        if (m_pFirst)
            m_pFirst->m_pPrevious = node;
        else
            m_pLast = node;
        m_pFirst = node;
        ++m_nCount;
        if (m_nCachedIndex != -1)
            ++m_nCachedIndex;
    }

    int InsertBefore(Position position, T* element)
    {
        if (!position)
            return 0;
        Element* node = new Element(element);
        node->m_pNext = position;
        node->m_pPrevious = position->m_pPrevious;
        if (position->m_pPrevious)
            position->m_pPrevious->m_pNext = node;
        else
            m_pFirst = node;
        position->m_pPrevious = node;
        ++m_nCount;
        dropCache();
        return 1;
    }

    int InsertAfter(Position position, T* element)
    {
        if (!position)
            return 0;
        Element* node = new Element(element);
        node->m_pPrevious = position;
        node->m_pNext = position->m_pNext;
        if (position->m_pNext)
            position->m_pNext->m_pPrevious = node;
        else
            m_pLast = node;
        position->m_pNext = node;
        ++m_nCount;
        dropCache();
        return 1;
    }

    // Unlinks the node, moves the position on to the next node and gives back the object.
    T* RemoveAt(Position& position)
    {
        if (!position)
            return nullptr;
        Element* node = position;
        if (node->m_pPrevious)
            node->m_pPrevious->m_pNext = node->m_pNext;
        else
            m_pFirst = node->m_pNext;
        if (node->m_pNext)
            node->m_pNext->m_pPrevious = node->m_pPrevious;
        else
            m_pLast = node->m_pPrevious;
        --m_nCount;
        position = node->m_pNext;
        T* object = node->m_pObject;
        delete node;
        dropCache();
        return object;
    }

    // The node a walk of index steps from the head reaches; an index of zero or less gives the head.
    Position FindIndex(long index) const
    {
        Position position = m_pFirst;
        for (long step = 0; position && step < index; ++step)
            position = position->m_pNext;
        return position;
    }

    T* GetAt(long index)
    {
        if (m_nCachedIndex != -1 && m_pCachedElement) {
            const long distance = index < m_nCachedIndex ? m_nCachedIndex - index : index - m_nCachedIndex;
            if (distance < index || distance < m_nCount - index) {
                if (Element* node = walkFromCache(index))
                    return cache(index, node);
            }
        }
        if (!m_pFirst || index >= m_nCount) {
            if (!m_bGrow || index < 0)
                return nullptr;
            while (m_nCount <= index)
                AddTail(new T());
            return cache(index, m_pLast);
        }
        Element* node = m_pFirst;
        for (long step = 0; step < index; ++step)
            node = node->m_pNext;
        return cache(index < 0 ? 0 : index, node);
    }

    // Deletes every node from the head on; the objects stay.
    void RemoveAll() { clear(false); }
    // Deletes every node and its object.
    void DeleteAll() { clear(true); }

private:
    Element* walkFromCache(long index) const
    {
        Element* node = m_pCachedElement;
        long at = m_nCachedIndex;
        while (node && at != index) {
            node = index < at ? node->m_pPrevious : node->m_pNext;
            at += index < at ? -1 : 1;
        }
        return node;
    }

    T* cache(long index, Element* node)
    {
        m_nCachedIndex = index;
        m_pCachedElement = node;
        return node->m_pObject;
    }

    void dropCache()
    {
        m_nCachedIndex = -1;
        m_pCachedElement = nullptr;
    }

    void clear(bool deleteObjects)
    {
        while (m_pFirst) {
            Element* node = m_pFirst;
            m_pFirst = node->m_pNext;
            if (deleteObjects)
                delete node->m_pObject;
            delete node;
        }
        m_pLast = nullptr;
        m_nCount = 0;
        dropCache();
    }

    Element* m_pFirst = nullptr;
    Element* m_pLast = nullptr;
    long m_nCount = 0;
    long m_nCachedIndex = -1;
    Element* m_pCachedElement = nullptr;
    bool m_bGrow;
};

} // namespace QorList
