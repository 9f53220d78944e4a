#pragma once

// Ends every module of the plugin in the reverse of the order the plugin registers them, after closing
// the pops and the toast they may still own, and lets their deferred deletions run. Modules never
// created are skipped.
namespace testsupport {
void ResetAccountModules();
} // namespace testsupport
