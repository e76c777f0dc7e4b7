// The game's files on the web: each path to its bytes, or to null for a folder. Kept here instead
// of the runtime's file system, whose script costs the download more than the few calls the game
// makes. web_files.cpp reads and writes it, the data's loader fills /assets through
// Module.tesselPutFile (named in quotes: it is called from outside the optimised script), and
// persistent_folder.js keeps /persistent in IndexedDB.
var tesselFiles = { '/': null };

// An absolute path without ".", ".." or doubled slashes: one name for each file. A relative path
// is taken from the root, the runtime's working folder.
function tesselPath(path) {
  var parts = [];
  path.split('/').forEach(function (part) {
    if (part === '..') parts.pop();
    else if (part && part !== '.') parts.push(part);
  });
  return '/' + parts.join('/');
}

function tesselParent(path) {
  return path.slice(0, path.lastIndexOf('/')) || '/';
}

// Makes the folder and its parents; false when a file stands in the way.
function tesselMakeFolders(path) {
  var at = '';
  return tesselPath(path).split('/').slice(1).every(function (part) {
    at += '/' + part;
    if (!(at in tesselFiles)) tesselFiles[at] = null;
    return tesselFiles[at] === null;
  });
}

// Puts the bytes at the path, making its folders; false when a file or folder stands in the way.
function tesselPutFile(path, bytes) {
  path = tesselPath(path);
  if (path === '/' || tesselFiles[path] === null || !tesselMakeFolders(tesselParent(path))) return false;
  tesselFiles[path] = bytes;
  return true;
}
Module['tesselPutFile'] = tesselPutFile;

// The names in the folder, not deeper.
function tesselFolderNames(folder) {
  var prefix = tesselPath(folder).replace(/\/?$/, '/');
  return Object.keys(tesselFiles).filter(function (path) {
    return path.length > prefix.length && path.lastIndexOf('/') === prefix.length - 1 && path.indexOf(prefix) === 0;
  }).map(function (path) {
    return path.slice(prefix.length);
  });
}
