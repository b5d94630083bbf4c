// Events of the resource update, delivered on the main thread through the event component.
#pragma once
#include <string>

#include "Framework/Event/EventIds.h"
#include "Framework/Event/GameEventArgs.h"

namespace GameFramework {

// What the start, changed and success events of one download have in common.
template <class T, int Id_>
class ResourceUpdateDownloadEventArgs : public GameEventArgs {
public:
    // The id is a constant of the type, readable without an instance, and Id() returns the same
    // value through a GameEventArgs pointer, so the two cannot drift apart.
    static constexpr int EventId = Id_;
    int Id() const override { return EventId; }
    const std::string& Name() const { return m_Name; }
    const std::string& DownloadPath() const { return m_DownloadPath; }
    const std::string& DownloadUri() const { return m_DownloadUri; }
    int ZipLength() const { return m_ZipLength; }
    // Assigns a fresh T over the whole derived object, so fields that a subclass adds, such as
    // m_CurrentLength, go back to their initializers too and the subclass needs no Clear of its
    // own. The cast holds only while T is the class that derives from this instance of the
    // template.
    void Clear() override { static_cast<T&>(*this) = T(); }

protected:
    // Takes the object from the pool as the concrete T and overwrites the four shared fields.
    // Fields of the subclass are left to its Create, which must set them before it returns the
    // event.
    static T* Acquire(std::string name, std::string downloadPath, std::string downloadUri, int zipLength) {
        T* e = ReferencePool::Acquire<T>();
        e->m_Name = std::move(name);
        e->m_DownloadPath = std::move(downloadPath);
        e->m_DownloadUri = std::move(downloadUri);
        e->m_ZipLength = zipLength;
        return e;
    }

private:
    std::string m_Name, m_DownloadPath, m_DownloadUri;
    int m_ZipLength = 0;
};

// Passes itself as T so that the base can acquire and clear the full type.
class ResourceUpdateStartEventArgs final
    : public ResourceUpdateDownloadEventArgs<ResourceUpdateStartEventArgs, EventIds::ResourceUpdateStart> {
public:
    static ResourceUpdateStartEventArgs* Create(std::string name, std::string downloadPath, std::string downloadUri,
                                                int currentLength, int zipLength, int retryCount) {
        auto* e = Acquire(std::move(name), std::move(downloadPath), std::move(downloadUri), zipLength);
        e->m_CurrentLength = currentLength;
        e->m_RetryCount = retryCount;
        return e;
    }
    int CurrentLength() const { return m_CurrentLength; }
    int RetryCount() const { return m_RetryCount; }

private:
    int m_CurrentLength = 0, m_RetryCount = 0;
};

// Adds only the current length to the shared fields; a handler that also needs the retry count has
// to keep it from the start event.
class ResourceUpdateChangedEventArgs final
    : public ResourceUpdateDownloadEventArgs<ResourceUpdateChangedEventArgs, EventIds::ResourceUpdateChanged> {
public:
    static ResourceUpdateChangedEventArgs* Create(std::string name, std::string downloadPath, std::string downloadUri,
                                                  int currentLength, int zipLength) {
        auto* e = Acquire(std::move(name), std::move(downloadPath), std::move(downloadUri), zipLength);
        e->m_CurrentLength = currentLength;
        return e;
    }
    int CurrentLength() const { return m_CurrentLength; }

private:
    int m_CurrentLength = 0;
};

class ResourceUpdateSuccessEventArgs final
    : public ResourceUpdateDownloadEventArgs<ResourceUpdateSuccessEventArgs, EventIds::ResourceUpdateSuccess> {
public:
    static ResourceUpdateSuccessEventArgs* Create(std::string name, std::string downloadPath, std::string downloadUri,
                                                  int length, int zipLength) {
        auto* e = Acquire(std::move(name), std::move(downloadPath), std::move(downloadUri), zipLength);
        e->m_Length = length;
        return e;
    }
    int Length() const { return m_Length; }

private:
    int m_Length = 0;
};

// Derives from GameEventArgs directly because it has no download path or zip length to share, and
// therefore brings its own EventId and Clear.
class ResourceUpdateFailureEventArgs final : public GameEventArgs {
public:
    static constexpr int EventId = EventIds::ResourceUpdateFailure;
    int Id() const override { return EventId; }
    static ResourceUpdateFailureEventArgs* Create(std::string name, std::string downloadUri, int retryCount,
                                                  int totalRetryCount, std::string errorMessage) {
        // All five fields are written below, so nothing from an earlier use of a pooled object can
        // show through.
        auto* e = ReferencePool::Acquire<ResourceUpdateFailureEventArgs>();
        e->m_Name = std::move(name);
        e->m_DownloadUri = std::move(downloadUri);
        e->m_RetryCount = retryCount;
        e->m_TotalRetryCount = totalRetryCount;
        e->m_ErrorMessage = std::move(errorMessage);
        return e;
    }
    const std::string& Name() const { return m_Name; }
    const std::string& DownloadUri() const { return m_DownloadUri; }
    int RetryCount() const { return m_RetryCount; }
    int TotalRetryCount() const { return m_TotalRetryCount; }
    const std::string& ErrorMessage() const { return m_ErrorMessage; }
    // Replaces the whole object, so a new field with an initializer is reset without a change
    // here.
    void Clear() override { *this = ResourceUpdateFailureEventArgs(); }

private:
    std::string m_Name, m_DownloadUri, m_ErrorMessage;
    int m_RetryCount = 0, m_TotalRetryCount = 0;
};

}  // namespace GameFramework
