// Runs the Khronos glTF validator over .glb files: every file under assets/Models when no path
// is given. Prints each file's counts and its errors; exits 1 if any file has an error.
//   node tools/models/validate.mjs [FILE.glb ...]
import { readFileSync, readdirSync, statSync } from "node:fs";
import { dirname, join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import validator from "gltf-validator";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");

function modelsUnder(folder) {
  const found = [];
  for (const entry of readdirSync(folder)) {
    const path = join(folder, entry);
    if (statSync(path).isDirectory()) found.push(...modelsUnder(path));
    else if (entry.endsWith(".glb")) found.push(path);
  }
  return found.sort();
}

async function check(path) {
  const report = await validator.validateBytes(new Uint8Array(readFileSync(path)), {
    uri: path,
    maxIssues: 200,
    externalResourceFunction: () => Promise.reject(new Error("models embed their resources")),
  });
  const { numErrors, numWarnings, messages } = report.issues;
  console.log(`${relative(repo, path)}: ${numErrors} errors, ${numWarnings} warnings`);
  for (const m of messages.filter((m) => m.severity === 0)) console.log(`  ${m.code} ${m.pointer ?? ""}: ${m.message}`);
  return numErrors;
}

const files = process.argv.length > 2 ? process.argv.slice(2) : modelsUnder(join(repo, "assets", "Models"));
let errors = 0;
for (const file of files) errors += await check(file);
process.exit(errors > 0 ? 1 : 0);
