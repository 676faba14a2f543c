/*
 * Maps six property names to the accessors of CExtJoint, so dispatch callers can read and write
 * each axis by name or id. The table extends the members common to data objects and is built at
 * compile time.
 */
#include "Components/Model/TorvoLomar/CExtJoint.h"

namespace torvolomar {

std::span<const CExtJoint::Member> CExtJoint::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::IExtJoint;
    // Each axis needs a get and a put entry under the same name and id; without the put entry the
    // axis could not be set through this table.
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CExtJoint::get_eax_a>(u"eax_a", id::eax_a),
        Member::propertyPut<&CExtJoint::put_eax_a>(u"eax_a", id::eax_a),
        Member::propertyGet<&CExtJoint::get_eax_b>(u"eax_b", id::eax_b),
        Member::propertyPut<&CExtJoint::put_eax_b>(u"eax_b", id::eax_b),
        Member::propertyGet<&CExtJoint::get_eax_c>(u"eax_c", id::eax_c),
        Member::propertyPut<&CExtJoint::put_eax_c>(u"eax_c", id::eax_c),
        Member::propertyGet<&CExtJoint::get_eax_d>(u"eax_d", id::eax_d),
        Member::propertyPut<&CExtJoint::put_eax_d>(u"eax_d", id::eax_d),
        Member::propertyGet<&CExtJoint::get_eax_e>(u"eax_e", id::eax_e),
        Member::propertyPut<&CExtJoint::put_eax_e>(u"eax_e", id::eax_e),
        Member::propertyGet<&CExtJoint::get_eax_f>(u"eax_f", id::eax_f),
        Member::propertyPut<&CExtJoint::put_eax_f>(u"eax_f", id::eax_f),
    });
    return members;
}

} // namespace torvolomar

// Pairs with the extern template declaration in the header, which keeps including files from
// instantiating the function themselves.
template HRESULT com::classObject<torvolomar::CExtJoint>(REFIID, void**);
