#include "Platform/Com/tests/TestObjects.h"

#include "Platform/Com/ComObject.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using comtest::EventSource;
using comtest::RecordingSink;
using Sink = com::ComPtr<com::ComObject<RecordingSink>>;

class ConnectionPointTest : public testing::Test {
protected:
    ConnectionPointTest()
    {
        com::ComObject<EventSource>::create(m_source);
        m_source->FindConnectionPoint(comtest::IID__ISourceEvents, &m_point);
    }

    Sink newSink()
    {
        Sink sink;
        com::ComObject<RecordingSink>::create(sink);
        return sink;
    }
    DWORD advise(const Sink& sink)
    {
        DWORD cookie = 0;
        EXPECT_EQ(m_point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), S_OK);
        return cookie;
    }

    com::ComPtr<com::ComObject<EventSource>> m_source;
    com::ComPtr<IConnectionPoint> m_point;
};

TEST_F(ConnectionPointTest, FindsOnlyTheInterfacesItFires)
{
    ASSERT_TRUE(m_point);
    IID iid;
    EXPECT_EQ(m_point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, comtest::IID__ISourceEvents);
    com::ComPtr<IConnectionPointContainer> container;
    EXPECT_EQ(m_point->GetConnectionPointContainer(&container), S_OK);
    EXPECT_EQ(container.get(), static_cast<IConnectionPointContainer*>(m_source.get()));

    com::ComPtr<IConnectionPoint> other;
    EXPECT_EQ(m_source->FindConnectionPoint(IID_IDispatch, &other), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(other);
}

TEST_F(ConnectionPointTest, RefusesSinksWithoutTheInterfaceAndUnknownCookies)
{
    com::ComPtr<com::ComObject<EventSource>> notASink;
    com::ComObject<EventSource>::create(notASink);
    DWORD cookie = 7;
    EXPECT_EQ(m_point->Advise(static_cast<IConnectionPointContainer*>(notASink.get()), &cookie),
              CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(m_point->Unadvise(12345), CONNECT_E_NOCONNECTION);

    const Sink sink = newSink();
    const DWORD advised = advise(sink);
    EXPECT_EQ(m_point->Unadvise(advised), S_OK);
    EXPECT_EQ(m_point->Unadvise(advised), CONNECT_E_NOCONNECTION);
}

TEST_F(ConnectionPointTest, EverySinkHearsEachEventInOrder)
{
    const Sink first = newSink();
    const Sink second = newSink();
    advise(first);
    advise(second);
    EXPECT_EQ(m_source->fireChanged(5, com::FiringPolicy::stopAtFirstFailure), S_OK);
    EXPECT_EQ(m_source->fireChanged(6, com::FiringPolicy::stopAtFirstFailure), S_OK);
    EXPECT_EQ(first->heard, (std::vector<LONG>{5, 6}));
    EXPECT_EQ(second->heard, (std::vector<LONG>{5, 6}));
}

TEST_F(ConnectionPointTest, ASinkMayUnadviseItselfWhileItHearsAnEvent)
{
    bool destroyed = false;
    DWORD cookie = 0;
    {
        const Sink leaving = newSink();
        leaving->destroyed = &destroyed;
        leaving->onChanged = [&] {
            const HRESULT hr = m_point->Unadvise(cookie);
            // The connection point held the only other reference; the firing helper holds it through the call.
            EXPECT_FALSE(destroyed);
            return hr;
        };
        cookie = advise(leaving);
    }
    const Sink staying = newSink();
    advise(staying);

    EXPECT_EQ(m_source->fireChanged(1, com::FiringPolicy::stopAtFirstFailure), S_OK);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(m_source->fireChanged(2, com::FiringPolicy::stopAtFirstFailure), S_OK);
    EXPECT_EQ(staying->heard, (std::vector<LONG>{1, 2}));
}

TEST_F(ConnectionPointTest, SinksAdvisedOrUnadvisedDuringDeliveryChangeOnlyWhoHearsLater)
{
    const Sink first = newSink();
    const Sink removed = newSink();
    const Sink added = newSink();
    advise(first);
    const DWORD removedCookie = advise(removed);
    bool changedBefore = false;
    first->onChanged = [&] {
        if (!std::exchange(changedBefore, true)) {
            m_point->Unadvise(removedCookie);
            advise(added);
        }
        return S_OK;
    };
    m_source->fireChanged(1, com::FiringPolicy::continuePastFailures);
    m_source->fireChanged(2, com::FiringPolicy::continuePastFailures);
    EXPECT_EQ(first->heard, (std::vector<LONG>{1, 2}));
    EXPECT_TRUE(removed->heard.empty());
    EXPECT_EQ(added->heard, (std::vector<LONG>{2}));
}

TEST_F(ConnectionPointTest, AFailingSinkStopsDeliveryOnlyUnderTheStoppingPolicy)
{
    struct Case {
        com::FiringPolicy policy;
        bool lastSinkHears;
    };
    for (const Case& policyCase :
         {Case{com::FiringPolicy::stopAtFirstFailure, false}, Case{com::FiringPolicy::continuePastFailures, true}}) {
        const Sink before = newSink();
        const Sink failing = newSink();
        const Sink alsoFailing = newSink();
        const Sink after = newSink();
        failing->onChanged = [] { return E_FAIL; };
        alsoFailing->onChanged = [] { return E_ACCESSDENIED; };
        const DWORD cookies[] = {advise(before), advise(failing), advise(alsoFailing), advise(after)};

        EXPECT_EQ(m_source->fireChanged(3, policyCase.policy), E_FAIL);
        EXPECT_EQ(before->heard.size(), 1u);
        EXPECT_EQ(failing->heard.size(), 1u);
        EXPECT_EQ(after->heard.size(), policyCase.lastSinkHears ? 1u : 0u);
        for (DWORD cookie : cookies)
            m_point->Unadvise(cookie);
    }
}

} // namespace
