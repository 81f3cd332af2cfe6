#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/store.h"

// The store in a browser: the whole save is one record of the page's save (page/save.js,
// IndexedDB), rewritten by a Flush that changes something. One record is written or not, so
// a closed tab or a killed browser leaves the last whole tick; a Flush that changes nothing
// writes nothing. The browser writes in the background: a write that did not land (a full
// disk) is made again by the next Flush.
class BrowserStore : public Store {
public:
    // A record that cannot be read is kept aside (as "record.unreadable." and the time) and
    // a fresh store starts (notice says so). While the game is open in another tab of the
    // same site (the page could not take the save's lock), or when the browser keeps nothing
    // for the page, an in-memory store whose notice says that nothing will be kept.
    static std::unique_ptr<Store> Open();
    ~BrowserStore() override { Flush(); }

    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    void Flush() override;
    std::vector<StoreEntry> All() const override;
    bool Lasting() const override { return true; }
    bool Failing() const override;  // the last write did not land

protected:
    const StoreValue* Find(const std::string& key) const override;
    // A copy of the record as last written, beside it as "record.kept." and the time.
    std::string KeepAside() override;

private:
    BrowserStore() = default;
    void Set(const std::string& key, StoreValue value);
    bool Changes() const;  // does a pending write differ from what is stored?

    std::map<std::string, StoreValue> stored_;
    std::map<std::string, std::optional<StoreValue>> pending_;  // nullopt: delete
    bool retrying_ = false;
};
