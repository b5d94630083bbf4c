// Events of the web-request module, delivered on the main thread through the event component.
#pragma once
#include <map>
#include <string>

#include "Framework/Event/EventIds.h"
#include "Framework/Event/GameEventArgs.h"

namespace GameFramework {

// Outcome of a request that got an ok response. The serial id is the one AddWebRequest returned,
// which lets a listener match the event to its request.
class WebRequestSuccessEventArgs final : public GameEventArgs {
public:
    // The static constant lets a listener name the event without an instance; Id() gives the same
    // value through the base class.
    static constexpr int EventId = EventIds::WebRequestSuccess;
    int Id() const override { return EventId; }
    // Takes an instance from the reference pool and assigns every field, so nothing from an
    // earlier use shows through. The strings and the map come by value and are moved in, which
    // lets the caller give up a large body without a copy.
    static WebRequestSuccessEventArgs* Create(int serialId, std::string uri, std::string bytes,
                                              std::map<std::string, std::string> headers, void* userData) {
        auto* e = ReferencePool::Acquire<WebRequestSuccessEventArgs>();
        e->m_SerialId = serialId;
        e->m_WebRequestUri = std::move(uri);
        e->m_Bytes = std::move(bytes);
        e->m_Headers = std::move(headers);
        e->m_UserData = userData;
        return e;
    }
    int SerialId() const { return m_SerialId; }
    const std::string& WebRequestUri() const { return m_WebRequestUri; }
    // The string serves as a byte buffer and may hold zero bytes, so go by its size. The reference
    // is good only until Clear() empties the event; copy what must last longer.
    const std::string& GetWebResponseBytes() const { return m_Bytes; }
    // Header names are upper case ("DATE").
    const std::map<std::string, std::string>& ResponseHeaders() const { return m_Headers; }
    void* UserData() const { return m_UserData; }
    // Resets every field to its initial state. The user data pointer is only forgotten, not
    // deleted: its lifetime stays with whoever made the request.
    void Clear() override {
        m_SerialId = 0;
        m_WebRequestUri.clear();
        m_Bytes.clear();
        m_Headers.clear();
        m_UserData = nullptr;
    }

private:
    int m_SerialId = 0;
    std::string m_WebRequestUri;
    std::string m_Bytes;
    std::map<std::string, std::string> m_Headers;
    void* m_UserData = nullptr;
};

// Counterpart for a request whose response was not ok: it carries an error text in place of the
// body and headers.
class WebRequestFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = EventIds::WebRequestFailure;
    int Id() const override { return EventId; }
    static WebRequestFailureEventArgs* Create(int serialId, std::string uri, std::string errorMessage, void* userData) {
        auto* e = ReferencePool::Acquire<WebRequestFailureEventArgs>();
        e->m_SerialId = serialId;
        e->m_WebRequestUri = std::move(uri);
        e->m_ErrorMessage = std::move(errorMessage);
        e->m_UserData = userData;
        return e;
    }
    int SerialId() const { return m_SerialId; }
    const std::string& WebRequestUri() const { return m_WebRequestUri; }
    const std::string& ErrorMessage() const { return m_ErrorMessage; }
    void* UserData() const { return m_UserData; }
    // Must cover each field that Create sets; a new field needs a line in both.
    void Clear() override {
        m_SerialId = 0;
        m_WebRequestUri.clear();
        m_ErrorMessage.clear();
        m_UserData = nullptr;
    }

private:
    int m_SerialId = 0;
    std::string m_WebRequestUri;
    std::string m_ErrorMessage;
    void* m_UserData = nullptr;
};

}  // namespace GameFramework
