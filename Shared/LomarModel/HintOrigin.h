#pragma once
// Who caused a change of the program model. Every hint carries it, so that a view can leave out a change it
// shows already: the text view follows every change but those that stand in the text, and keeps its caret
// when the program tree selects, since the tree places the caret itself. The numbers are the ones the
// notifications have always carried.

namespace kelvane {

enum class HintOrigin : int {
    // A hint that no notification has filled in.
    none = -1,
    // No view in particular: the full parse after an open, a reload or a command that rewrote the text,
    // and what the document announces of its own accord.
    document = 0,
    // The program tree: its selection and the items it deletes or cuts.
    programTree = 1,
    // Lines that stand in the text already: typed in the text view, read again after a command wrote them,
    // or changed by a step of a drag in the 3D view while the pointer still moves.
    text = 2,
    // Items a view or a command on the selection changed or picked, whose lines the text follows: the 3D
    // view's edits, picks and drag ends, the point editor's commands, the commands on the selected moves,
    // the robtarget data object, and the point declarations deleted together with their routine.
    itemEdit = 3,
    // The model's own upkeep and the document's commands over the program: the model switched on or off,
    // robtargets that no move uses removed, targets generated, exchanged or modified, and the selection the
    // document moves by navigation or after an insertion.
    model = 4,
};

} // namespace kelvane
