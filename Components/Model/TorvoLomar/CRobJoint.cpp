/*
 * Builds the dispatch table through which the axis values of a robjoint are read and written by
 * name, and instantiates its class object.
 */
#include "Components/Model/TorvoLomar/CRobJoint.h"

namespace torvolomar {

std::span<const CRobJoint::Member> CRobJoint::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::IRobJoint;
    // The members common to data types come first, then a get and a put entry per axis, both under
    // one name and id. The table is static because the returned span points into it.
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CRobJoint::get_rax_1>(u"rax_1", id::rax_1),
        Member::propertyPut<&CRobJoint::put_rax_1>(u"rax_1", id::rax_1),
        Member::propertyGet<&CRobJoint::get_rax_2>(u"rax_2", id::rax_2),
        Member::propertyPut<&CRobJoint::put_rax_2>(u"rax_2", id::rax_2),
        Member::propertyGet<&CRobJoint::get_rax_3>(u"rax_3", id::rax_3),
        Member::propertyPut<&CRobJoint::put_rax_3>(u"rax_3", id::rax_3),
        Member::propertyGet<&CRobJoint::get_rax_4>(u"rax_4", id::rax_4),
        Member::propertyPut<&CRobJoint::put_rax_4>(u"rax_4", id::rax_4),
        Member::propertyGet<&CRobJoint::get_rax_5>(u"rax_5", id::rax_5),
        Member::propertyPut<&CRobJoint::put_rax_5>(u"rax_5", id::rax_5),
        Member::propertyGet<&CRobJoint::get_rax_6>(u"rax_6", id::rax_6),
        Member::propertyPut<&CRobJoint::put_rax_6>(u"rax_6", id::rax_6),
    });
    return members;
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CRobJoint>(REFIID, void**);
