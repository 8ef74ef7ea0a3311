// The bunnymark's page: the query becomes the program's options
// (bunnymark/bunnymark.html?sprites=N&motion=whole|fractional&frames=F&warmup=W&repetitions=R&webgl=1|2),
// its lines go into <pre id="log"> and the program sets the title when it ends.
'use strict';

const bunnymarkLog = document.getElementById('log');
const bunnymarkArguments = [];
for (const [key, value] of new URLSearchParams(location.search))
    bunnymarkArguments.push('--' + key, value);

var Module = {
    canvas: document.getElementById('canvas'),
    arguments: bunnymarkArguments,
    print: (text) => bunnymarkLog.appendChild(document.createTextNode(text + '\n')),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
        document.title = 'bunnymark: error: ' + (String(what || '') || 'the program stopped');
    },
};
