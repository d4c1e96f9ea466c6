#!/usr/bin/env node
// Validates one .glb or .gltf with the Khronos validator installed beside this file.
// Prints the report as JSON; exits 0 without errors, 1 with errors, 2 when it cannot run.
'use strict';
const fs = require('fs');
const path = require('path');

let validator;
try {
  validator = require(path.join(__dirname, 'node_modules', 'gltf-validator'));
} catch (e) {
  console.error('gltf-validator fehlt: scripts/install-deps installiert es.');
  process.exit(2);
}

const file = process.argv[2];
if (!file) {
  console.error('Aufruf: validate.js DATEI.glb');
  process.exit(2);
}

const folder = path.dirname(file);
validator
  .validateBytes(new Uint8Array(fs.readFileSync(file)), {
    uri: path.basename(file),
    maxIssues: 100,
    // Only files beside the model, as a viewer would read them.
    externalResourceFunction: (uri) =>
      new Promise((resolve, reject) => {
        const target = path.join(folder, decodeURIComponent(uri));
        if (path.dirname(path.resolve(target)) !== path.resolve(folder)) return reject(new Error('outside'));
        fs.readFile(target, (error, data) => (error ? reject(error) : resolve(new Uint8Array(data))));
      }),
  })
  .then((report) => {
    console.log(JSON.stringify(report, null, 1));
    process.exit(report.issues.numErrors > 0 ? 1 : 0);
  })
  .catch((error) => {
    console.error(String(error));
    process.exit(2);
  });
