#pragma once

// Ends every module of the plugin in the reverse of the order the plugin registers them, after closing
// the pops and the toast they may still own, and lets their deferred deletions run. Modules never
// created are skipped.
namespace testsupport {
void ResetAccountModules();
// Creates every module in the plugin's registration order, as the module centre does before any
// InitModule runs, so that accessors find their peers; each test inits the modules it drives.
void CreateAccountModules();
} // namespace testsupport
