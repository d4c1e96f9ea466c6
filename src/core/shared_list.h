#pragma once

#include <memory>
#include <vector>

namespace kovela::core {

// A list whose elements are shared between copies until one of them is changed.
template <class T> class SharedList {
public:
    SharedList() = default;
    explicit SharedList(std::vector<T> items) : m_items(std::make_shared<std::vector<T>>(std::move(items))) {}

    const std::vector<T>& get() const { return m_items ? *m_items : empty(); }
    // The list to change; copies it first when another value shares it.
    std::vector<T>& mutate() {
        if (!m_items)
            m_items = std::make_shared<std::vector<T>>();
        else if (m_items.use_count() > 1)
            m_items = std::make_shared<std::vector<T>>(*m_items);
        return *m_items;
    }

    std::size_t size() const { return get().size(); }
    bool sharesStorageWith(const SharedList& other) const { return m_items == other.m_items; }
    friend bool operator==(const SharedList& a, const SharedList& b) {
        return a.m_items == b.m_items || a.get() == b.get();
    }

private:
    static const std::vector<T>& empty() {
        static const std::vector<T> none;
        return none;
    }
    std::shared_ptr<std::vector<T>> m_items;
};

} // namespace kovela::core
