// The examples menu: a lesson opens with a comment whose first line names
// its group and its title, "/* GROUP: TITLE"; the other files are grouped
// under "Examples" by their names. Groups keep the order of their first file.
const heading = /^\/\*\s*([^:*\n]+?):\s*(.*?)\s*(?:\*\/.*)?$/;

export function menuGroups(examples) {
  const groups = new Map();
  for (const example of examples) {
    const firstLine = example.text.split('\n', 1)[0].replace(/\r$/, '');
    const m = heading.exec(firstLine);
    const name = m ? m[1].trim() : 'Examples';
    const title = m && m[2] ? m[2] : example.name;
    if (!groups.has(name)) groups.set(name, []);
    groups.get(name).push({ ...example, title });
  }
  return [...groups].map(([name, list]) => ({ name, examples: list }));
}
