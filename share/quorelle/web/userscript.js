/* The author's hooks of an HTML package. Replace this file in pages/data/ to act on the
 * page: jQuery, jQuery UI and its touch support are loaded before it.
 *   user_onload()              the page has been placed and shown
 *   user_onclick(id)           the object with that id was pressed
 *   user_onenter(id)           the pointer came onto the object
 *   user_onleave(id)           the pointer left the object
 *   user_dragdrop(dragID, targetID)  an object was dropped on another */
function user_onload() {}
function user_onclick(id) {}
function user_onenter(id) {}
function user_onleave(id) {}
function user_dragdrop(dragID, targetID) {}
