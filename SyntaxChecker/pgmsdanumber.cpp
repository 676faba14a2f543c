/*
 * Answers questions about the n-th parameter of a routine or the n-th component of a record. Both
 * requests find the owner by name, check the number, make sure the owner's details are known, and
 * only then look up the member and fill the reply. On an error status the reply fields are left as
 * they were.
 */
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"

namespace vq7 {

namespace {

// An empty module name leaves the search to the task's modules and system scopes.
const PGM_SYMREF* optional_module(const PGM_SYMREF* module)
{
    return module->name[0] != '\0' ? module : nullptr;
}

} // namespace

int pgmsda_get_par(PGM_TASK* task, PGM_SYMPARGET* request)
{
    PGM_SYMBOL* routine = nullptr;
    if (int status = pgmsym_find_rtn(task, optional_module(&request->modnam), &request->rtnnam, &routine); status < 0)
        return status;
    if (request->parnum <= 0)
        return PGM_TELL_ILLPARNUM;
    if (request->altnum < 0)
        return PGM_TELL_ILLALTNUM;
    // Without this check, a routine whose parameters are not known yet would be reported as having
    // no such parameter.
    if (!routine->routine.parametersKnown)
        return PGM_TELL_PARNOTLNK;
    PGM_SYMBOL* parameter = pgmsym_find_param(task, routine, request->parnum, request->altnum);
    // The lookup may return a parameter with another alternative number, hence the comparison. The
    // second lookup picks the error: for parameter 2, alternative 3, it is NOSUCHALT if parameter
    // 2 is found with alternative 0, otherwise NOSUCHPAR.
    if (parameter == nullptr || parameter->param.altnum != request->altnum)
        return pgmsym_find_param(task, routine, request->parnum, 0) != nullptr ? PGM_TELL_NOSUCHALT
                                                                             : PGM_TELL_NOSUCHPAR;
    pgmsym_make_ref(task, routine, parameter, &request->parameter);
    int32_t sizes[PGM_TYP_MAXDIMS] = {};
    pgmtyp_get_dims(task, parameter->type, &request->ndim, sizes);
    pgmsda_type_name(task, pgmtyp_elem_type(task, parameter->type), &request->dattyp, &request->origin);
    request->required = parameter->kind == PGM_SYM_REQPAR ? 1 : 0;
    request->mode = parameter->param.mode;
    return 0;
}

int pgmsda_get_rcp(PGM_TASK* task, PGM_SYMRCPGET* request)
{
    PGM_SYMBOL* record = nullptr;
    if (int status = pgmsym_find_rec(task, optional_module(&request->modnam), &request->recnam, &record); status < 0)
        return status;
    if (request->comnum <= 0)
        return PGM_TELL_ILLCOMNUM;
    if (!record->linked)
        return PGM_TELL_RCPNOTLNK;
    PGM_SYMBOL* component = pgmsym_component(task, record, request->comnum);
    if (component == nullptr)
        return PGM_TELL_NOSUCHRCP;
    pgmsym_make_ref(task, record, component, &request->component);
    pgmsda_type_name(task, component->type, &request->dattyp, &request->origin);
    request->offset = component->comp.offset;
    return 0;
}

} // namespace vq7
